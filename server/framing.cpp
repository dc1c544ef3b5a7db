#include "server/framing.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace glorb::server {

namespace {

constexpr size_t kChunkLineMax = 1024;

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A field name is a token (RFC 9110, 5.6.2): no whitespace may come before its colon.
bool is_token(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && !std::strchr("!#$%&'*+-.^_`|~", c)) return false;
    }
    return true;
}

// Calls fn(name, value) for each header line of a complete head (the request line skipped);
// false at the first line that is no field, such as a folded one, before calling fn for it.
template <typename Fn>
bool each_field(std::string_view head, Fn fn) {
    size_t nl = head.find('\n');
    while (nl != std::string_view::npos && nl + 1 < head.size()) {
        size_t start = nl + 1;
        nl = head.find('\n', start);
        std::string_view line = head.substr(start, nl == std::string_view::npos ? head.npos : nl - start);
        if (line == "\r") break;  // the blank line
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || !is_token(line.substr(0, colon))) return false;
        fn(line.substr(0, colon), trim(line.substr(colon + 1)));
    }
    return true;
}

// Calls fn(element) for each element of a comma-separated list, empty ones left out.
template <typename Fn>
void each_element(std::string_view list, Fn fn) {
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view element = trim(list.substr(0, comma));
        if (!element.empty()) fn(element);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
}

}  // namespace

Frame RequestFramer::refuse(int status) {
    frame_.kind = Frame::refused;
    frame_.status = status;
    return frame_;
}

// Only a head that every reader frames alike is taken (RFC 9112, 6.1 and 6.3): a request whose
// body length is in doubt is refused, and its connection closed, before anything after it is
// read as another request.
bool RequestFramer::read_head(std::string_view head) {
    int lengths = 0;
    bool bad = false;
    std::vector<std::string_view> codings;
    bool fields_ok = each_field(head, [&](std::string_view name, std::string_view value) {
        if (same_name(name, "Content-Length")) {
            uint64_t n = 0;
            bool digits = !value.empty() && value.size() <= 18;
            for (char c : value) {
                digits = digits && c >= '0' && c <= '9';
                if (digits) n = n * 10 + static_cast<uint64_t>(c - '0');
            }
            // Two different lengths leave no single end to the body.
            if (!digits || (lengths > 0 && n != frame_.length)) bad = true;
            ++lengths;
            frame_.length = n;
        } else if (same_name(name, "Transfer-Encoding")) {
            size_t before = codings.size();
            each_element(value, [&](std::string_view coding) { codings.push_back(coding); });
            if (codings.size() == before) bad = true;
        } else if (same_name(name, "Expect")) {
            frame_.wants_continue = same_name(value, "100-continue");
        }
    });
    int refused = 0;
    if (!fields_ok || bad) {
        refused = 400;
    } else if (!codings.empty()) {
        std::string_view request_line = head.substr(0, head.find('\r'));
        bool old_version = request_line.size() >= 9 && request_line.substr(request_line.size() - 9) == " HTTP/1.0";
        // Chunks must come last and once; a length beside them, or a reader of 1.0 that knows no
        // codings, would end the body elsewhere.
        if (lengths > 0 || old_version || !same_name(codings.back(), "chunked")) refused = 400;
        for (size_t i = 0; i + 1 < codings.size() && !refused; ++i)
            if (same_name(codings[i], "chunked")) refused = 400;
        if (!refused && codings.size() > 1) refused = 501;  // a coding under the chunks
        frame_.chunked = !refused;
    }
    if (refused) {
        refuse(refused);
        return false;
    }
    frame_.has_body = frame_.chunked || frame_.length > 0;
    if (!frame_.chunked && frame_.length > caps_.body_bytes) {
        refuse(413);
        return false;
    }
    return true;
}

Frame RequestFramer::look(std::string_view in) {
    if (frame_.kind != Frame::more) return frame_;
    if (frame_.head_size == 0) {
        // The head ends with its first empty line. Every line ends in CRLF: a bare LF or CR,
        // which readers take as a line end or not, or another control character, is refused.
        size_t line_start = line_start_;
        for (size_t i = scanned_; i < in.size(); ++i) {
            if (i >= caps_.head_bytes) return refuse(lines_ == 0 ? 414 : 431);
            unsigned char c = static_cast<unsigned char>(in[i]);
            bool after_cr = i > 0 && in[i - 1] == '\r';
            if (c == '\n' ? !after_cr : after_cr || (c < 0x20 && c != '\t' && c != '\r') || c == 0x7f)
                return refuse(400);
            if (c != '\n') continue;
            bool blank = i == line_start + 1 && in[line_start] == '\r';
            if (blank && lines_ == 0) return refuse(400);
            if (blank) {
                frame_.head_size = i + 1;
                break;
            }
            if (++lines_ > caps_.header_fields + 1) return refuse(431);
            line_start = i + 1;
        }
        if (frame_.head_size == 0) {
            scanned_ = in.size();
            line_start_ = line_start;
            return frame_;
        }
        if (!read_head(in.substr(0, frame_.head_size))) return frame_;
        chunk_at_ = frame_.head_size;
    }
    if (frame_.chunked) return look_chunks(in);
    if (in.size() - frame_.head_size >= frame_.length) {
        frame_.kind = Frame::whole;
        frame_.size = frame_.head_size + static_cast<size_t>(frame_.length);
    }
    return frame_;
}

Frame RequestFramer::look_chunks(std::string_view in) {
    for (;;) {
        size_t nl = in.find('\n', chunk_at_);
        if (nl == std::string_view::npos) {
            if (in.size() - chunk_at_ > kChunkLineMax) return refuse(400);
            return frame_;
        }
        if (nl - chunk_at_ > kChunkLineMax || nl == chunk_at_ || in[nl - 1] != '\r') return refuse(400);
        // Size in hex, then at most an extension after ';'.
        std::string_view line = in.substr(chunk_at_, nl - 1 - chunk_at_);
        uint64_t size = 0;
        size_t digits = 0;
        while (digits < line.size() && hex_digit(line[digits]) >= 0) {
            if (digits == 15) return refuse(413);
            size = size * 16 + static_cast<uint64_t>(hex_digit(line[digits]));
            ++digits;
        }
        std::string_view rest = trim(line.substr(digits));
        if (digits == 0 || (!rest.empty() && rest.front() != ';')) return refuse(400);
        if (size == 0) {
            // The last chunk; the library takes no trailer lines after it.
            if (in.size() < nl + 3) return frame_;
            if (in.substr(nl + 1, 2) != "\r\n") return refuse(400);
            frame_.kind = Frame::whole;
            frame_.size = nl + 3;
            return frame_;
        }
        if (chunk_sum_ + size > caps_.body_bytes) return refuse(413);
        size_t data_end = nl + 1 + static_cast<size_t>(size);
        if (in.size() < data_end + 2) return frame_;
        if (in.substr(data_end, 2) != "\r\n") return refuse(400);
        chunk_sum_ += size;
        chunk_at_ = data_end + 2;
    }
}

std::string RequestFramer::head_without_expect(std::string_view head) {
    std::string out;
    out.reserve(head.size());
    size_t start = 0;
    bool first = true;
    while (start < head.size()) {
        size_t nl = head.find('\n', start);
        size_t end = nl == std::string_view::npos ? head.size() : nl + 1;
        std::string_view line = head.substr(start, end - start);
        size_t colon = line.find(':');
        bool expect = !first && colon != std::string_view::npos && same_name(line.substr(0, colon), "Expect");
        if (!expect) out += line;
        first = false;
        start = end;
    }
    return out;
}

}  // namespace glorb::server
