#pragma once
// A registered callback that ends with its holder: destroying (or resetting) the subscription
// unsubscribes. Every event source of the platform returns one, so a screen that holds its own
// subscriptions never calls a dead object and never unsubscribes by hand.
#include <functional>
#include <utility>

namespace plat {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // cancel runs once, when the subscription ends; it must be safe after its source is gone.
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Unsubscribes now; harmless when already ended or empty.
    void reset() {
        if (auto f = std::exchange(cancel_, nullptr)) f();
    }
    bool active() const { return bool(cancel_); }
    explicit operator bool() const { return active(); }

private:
    std::function<void()> cancel_;
};

}  // namespace plat
