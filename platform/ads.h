#pragma once
// The rewarded-video advertising service. The game asks it to initialise, load, show and
// dispose; what the service then reports (loaded, opened, closed, failed, left the app, reward)
// is queued and delivered in the frame's pump, on the game thread, like the server's answers.
// The desktop build has no such service: it reports itself unsupported and never answers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/subscription.h"

namespace plat {

struct Ad_report {
    enum class Kind { loaded, opened, closed, failed, left_app, reward };
    Kind kind = Kind::failed;
    std::string ad_kind;  // loaded: the kind of ad, "rewarded" for a rewarded video
    bool ready = false;   // loaded: the rewarded video can be shown now
};

class Ad_service {
public:
    virtual ~Ad_service() = default;
    virtual bool supported() const = 0;
    virtual void initialise(const std::string& app_id) = 0;
    virtual void load(const std::string& unit_id) = 0;
    virtual void show() = 0;
    virtual void dispose() = 0;
    // Appends what the service reported since the last poll, oldest first.
    virtual void poll(std::vector<Ad_report>& out) = 0;
};

class Ads {
public:
    // The service of this device; on the desktop one that is not supported.
    static Ad_service& service();
    // Tests and scripted runs. nullptr goes back to the device's own.
    static void set_service(std::unique_ptr<Ad_service> s);
    // Every report, to each listener in subscription order, while the subscription lives.
    static Subscription on_report(std::function<void(const Ad_report&)> f);
    // Delivers the queued reports (the backends, once a frame before the frame clock).
    static void pump();
    // The device's service again, no listeners (tests).
    static void reset();

    // A stand-in service for scripted runs of the mobile builds' ad flows (glorb --test-ads).
    // It is supported; each load reports a ready rewarded video on the next poll; a show of a
    // loaded video reports opened on the next poll, the reward video_frames polls later and
    // closed on the poll after that; a show with no video loaded reports failed. Polls are the
    // frames, so a run's outcome never depends on the clock.
    static constexpr int simulated_video_frames = 180;
    static void simulate();
    // What the game asked of the simulated service since the last call, one line each:
    // "initialise APP_ID", "load UNIT_ID", "show", "dispose". Empty with any other service.
    static std::vector<std::string> take_simulated_requests();
};

}  // namespace plat
