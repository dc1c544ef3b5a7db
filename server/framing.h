#pragma once
// Finds where one HTTP/1.1 request ends in the bytes received so far, within fixed caps, so
// that the front can hold a whole request before any worker sees it and refuse an oversized
// one as soon as it is oversized.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glorb::server {

struct FrameCaps {
    size_t head_bytes = 32 * 1024;  // request line, header lines and the blank line
    size_t header_fields = 100;
    size_t body_bytes = 0;  // decoded body: the content length, or the sum of the chunks
};

struct Frame {
    enum Kind { more, whole, refused } kind = more;
    int status = 0;            // refused: the status to answer
    size_t head_size = 0;      // once the head is complete
    size_t size = 0;           // whole: bytes of the request, head and body as sent
    bool has_body = false;     // the head announces a body (a length or chunks)
    bool chunked = false;
    uint64_t length = 0;       // the declared content length
    bool wants_continue = false;  // "Expect: 100-continue"
};

// One request at a time from the start of the bytes given; look() is called again as bytes
// arrive and resumes where it stopped, so a trickled request costs no rescanning.
class RequestFramer {
public:
    explicit RequestFramer(const FrameCaps& caps) : caps_(caps) {}
    Frame look(std::string_view in);
    // For the next request on the connection.
    void reset() { *this = RequestFramer(caps_); }

    // The head without its Expect lines: the front answers "100 Continue" itself.
    static std::string head_without_expect(std::string_view head);

private:
    Frame refuse(int status);
    bool read_head(std::string_view head);
    Frame look_chunks(std::string_view in);

    FrameCaps caps_;
    Frame frame_;
    size_t scanned_ = 0;   // head: bytes searched for its end
    size_t line_start_ = 0;  // head: where the line being scanned began
    size_t lines_ = 0;     // head: line ends seen so far
    size_t chunk_at_ = 0;  // chunked body: where the next size line starts
    uint64_t chunk_sum_ = 0;
};

}  // namespace glorb::server
