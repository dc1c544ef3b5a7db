// The libcurl transport: one multi handle, moved on by curl_multi_perform and drained with
// curl_multi_info_read on the game thread. Only settle (lockstep runs) ever waits.
#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/http.h"
#include "platform/wipe.h"

namespace plat {
namespace {

// Far above any cloud save: an endless body fails instead of filling the memory.
constexpr size_t max_answer_bytes = 16u << 20;

// Status events are queued from inside curl's callbacks, final events by poll, and poll hands both
// out in the order they arose. An entry in transfers_ means the transfer still runs: start adds
// it, and poll, cancel or the destructor releases its handles. A start that fails leaves no entry,
// only an error in the queue, so its caller learns of it on the next poll like any other error.
class Curl_transport final : public Http_transport {
public:
    Curl_transport() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }

    ~Curl_transport() override {
        // Each easy handle leaves the multi handle before that is cleaned up, the order libcurl
        // asks for. drop leaves the map alone, so the loop's iterators stay valid.
        for (auto& [id, t] : transfers_) drop(*t);
        curl_multi_cleanup(multi_);
    }

    void start(uint64_t id, const std::string& url, const std::string& body,
               std::chrono::milliseconds timeout) override {
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->owner = this;
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        if (!e) {
            queued_.push_back(error_event(id));
            return;
        }
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(timeout.count()));
        // Our own copy of the body, wiped when the transfer is dropped: it may hold a password.
        t->sent = body;
        // curl keeps only a pointer to POSTFIELDS data, so t->sent must stay unchanged until the
        // easy handle is gone. The explicit size keeps curl from measuring the body with strlen.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->sent.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->sent.data());
        // The local server is reached directly, whatever proxy the environment names.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "glorb/" GLORB_VERSION);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // No "Expect: 100-continue" pause before a large cloud upload.
        t->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Curl_transport::on_header);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Curl_transport::on_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // Lets poll get from a finished easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_slist_free_all(t->headers);
            curl_easy_cleanup(e);
            queued_.push_back(error_event(id));
            return;
        }
        // Only the unique_ptr moves; the Transfer stays at its heap address, so the pointers given
        // to curl above remain valid.
        transfers_.emplace(id, std::move(t));
    }

    void cancel(uint64_t id) override {
        auto it = transfers_.find(id);
        if (it != transfers_.end()) {
            drop(*it->second);
            transfers_.erase(it);
        }
        // An error from a failed start has no map entry and sits only here, so the queue is purged
        // even when the lookup found nothing.
        std::erase_if(queued_, [&](const Http_event& e) { return e.id == id; });
    }

    void poll(std::vector<Http_event>& out) override {
        int still = 0;
        curl_multi_perform(multi_, &still);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            // Starts as a final error and becomes the answer only on CURLE_OK, so ends is true
            // either way and a partial body is never handed out.
            Http_event e = error_event(t->id);
            if (m->data.result == CURLE_OK) {
                e.kind = Http_event::Kind::answer;
                e.body = std::move(t->body);
            }
            queued_.push_back(std::move(e));
            // Copied because erase destroys the Transfer that holds it. m is not used after drop
            // either: removing the handle invalidates the message.
            const uint64_t id = t->id;
            drop(*t);
            transfers_.erase(id);
        }
        out.insert(out.end(), std::make_move_iterator(queued_.begin()),
                   std::make_move_iterator(queued_.end()));
        queued_.clear();
    }

    void settle(std::span<const uint64_t> ids, std::chrono::steady_clock::time_point deadline,
                std::vector<Http_event>& out) override {
        for (;;) {
            // Polling comes before the deadline test, so even a deadline already past collects
            // what is ready. Transfers still running at the deadline are left in place.
            poll(out);
            bool all_ended = std::none_of(ids.begin(), ids.end(), [&](uint64_t id) {
                return transfers_.count(id) != 0;
            });
            auto now = std::chrono::steady_clock::now();
            if (all_ended || now >= deadline) return;
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            // The cast drops fractions: 0.4 ms left becomes 0, and the added 1 keeps the loop from
            // spinning without a wait. With 5000 ms left the wait is capped at 100.
            curl_multi_poll(multi_, nullptr, 0, int(std::min<int64_t>(wait.count() + 1, 100)),
                            nullptr);
        }
    }

private:
    struct Transfer {
        uint64_t id = 0;
        Curl_transport* owner = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        std::string sent;
        bool status_reported = false;
    };

    static Http_event error_event(uint64_t id) {
        Http_event e;
        e.id = id;
        e.kind = Http_event::Kind::error;
        e.ends = true;
        return e;
    }

    void drop(Transfer& t) {
        // Detached first, then cleaned up; the header list goes last because the easy handle
        // refers to it until then.
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
        wipe(t.sent);
    }

    // The blank line after a block of headers: its status is final unless it is 1xx.
    static size_t on_header(char* data, size_t size, size_t count, void* user) {
        const size_t n = size * count;
        auto* t = static_cast<Transfer*>(user);
        std::string_view line(data, n);
        if (!t->status_reported && (line == "\r\n" || line == "\n")) {
            long code = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
            // After a 100 block the code is 100 and nothing is reported; the 200 block that
            // follows is. The flag then keeps later blank lines from reporting a second status.
            if (code >= 200 && code <= 999) {
                t->status_reported = true;
                Http_event e;
                e.id = t->id;
                e.kind = Http_event::Kind::status;
                e.status = int(code);
                t->owner->queued_.push_back(std::move(e));
            }
        }
        return n;
    }

    static size_t on_body(char* data, size_t size, size_t count, void* user) {
        const size_t n = size * count;
        auto* t = static_cast<Transfer*>(user);
        // Tested before appending, so body never exceeds 16,777,216 bytes: with 16,777,000 held, a
        // chunk of 1,000 is refused. A count other than n makes curl end the transfer with a write
        // error, which poll turns into an error event.
        if (t->body.size() + n > max_answer_bytes) return 0;  // fails the transfer
        t->body.append(data, n);
        return n;
    }

    CURLM* multi_ = nullptr;
    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<Http_event> queued_;  // reported inside curl's callbacks, handed out by poll
};

}  // namespace

std::unique_ptr<Http_transport> make_curl_transport() {
    return std::make_unique<Curl_transport>();
}

}  // namespace plat
