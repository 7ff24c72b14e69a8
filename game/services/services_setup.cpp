/*
 * Builds the five simulated services, publishes them through ServiceHub and ties their clocks to
 * the frame loop. Settings flow one way: defaults or the ads file first, then any command-line
 * override, then the service's constructor. The hub holds plain pointers into the ServicesSetup
 * object, which owns everything, and the destructor withdraws them.
 */
#include "game/services/services_setup.hpp"

#include "engine/core/application.hpp"
#include "engine/core/time.hpp"
#include "engine/util/log.hpp"
#include "game/services/service_hub.hpp"
#include "services/ads/ad_network.hpp"
#include "services/analytics/analytics_service.hpp"
#include "services/analytics/remote_config.hpp"
#include "services/notifications/notification_service.hpp"
#include "services/review/review_service.hpp"

namespace game {

std::unique_ptr<ServicesSetup> ServicesSetup::install(engine::Application& app,
                                                      const std::filesystem::path& dataDir,
                                                      const std::filesystem::path& contentDir,
                                                      const ServiceFlags& flags) {
    // The constructor is private, which std::make_unique cannot reach, hence the direct new.
    std::unique_ptr<ServicesSetup> s(new ServicesSetup());

    auto loaded = services::AdsConfigFile::loadOrCreate(dataDir / "ads.json",
                                                        contentDir / "services" / "ads.json");
    s->adsConfig_ = std::move(loaded.config);
    // A reference into the stored configuration, so the overrides below also show in the adsConfig
    // that the hub hands out.
    services::AdsSimulation& sim = s->adsConfig_.simulation;
    if (flags.adsFill)
        sim.fillRate = *flags.adsFill;
    // One flag sets two delays: "--ads-latency 2" makes both loading and initialisation take 2
    // seconds.
    if (flags.adsLatency) {
        sim.loadLatency = *flags.adsLatency;
        sim.initLatency = *flags.adsLatency;
    }
    if (flags.adsShowFail)
        sim.showFailRate = *flags.adsShowFail;
    if (flags.adsSeconds)
        sim.adSeconds = *flags.adsSeconds;
    if (flags.adsCloseEarly)
        sim.closeEarly = true;
    if (flags.adsDeterministic)
        sim.deterministic = true;
    // The flag is the inverse of the setting: inline events mean no separate event thread.
    if (flags.adsInlineEvents)
        sim.eventThread = false;
    s->ads_ = std::make_unique<services::AdNetwork>(sim, s->adsConfig_.adapters, app.mainThread());

    services::AnalyticsSimulation analyticsSim;
    if (flags.analyticsDeps)
        analyticsSim.dependencies = *flags.analyticsDeps;
    s->analytics_ = std::make_unique<services::AnalyticsService>(dataDir / "analytics.jsonl",
                                                                 analyticsSim, app.mainThread());

    services::RemoteConfigSimulation remoteSim;
    if (flags.remoteLatency)
        remoteSim.latency = *flags.remoteLatency;
    if (flags.remoteOutcome)
        remoteSim.outcome = *flags.remoteOutcome;
    s->remoteConfig_ = std::make_unique<services::RemoteConfig>(dataDir / "remote_config.json",
                                                                remoteSim, app.mainThread());

    services::NotificationSimulation notificationSim;
    if (flags.notificationsPermission)
        notificationSim.permission = *flags.notificationsPermission;
    if (flags.notificationsFail)
        notificationSim.failRate = *flags.notificationsFail;
    s->notifications_ = std::make_unique<services::NotificationService>(
        dataDir / "notifications.json", notificationSim);

    services::ReviewSimulation reviewSim;
    if (flags.reviewOutcome)
        reviewSim.outcome = *flags.reviewOutcome;
    if (flags.reviewLatency)
        reviewSim.requestLatency = *flags.reviewLatency;
    s->review_ = std::make_unique<services::ReviewService>(reviewSim, app.mainThread());

    // The values are matched by position, so their order must follow the members of ServiceSet.
    ServiceHub::set({s->ads_.get(), &s->adsConfig_, s->analytics_.get(), s->remoteConfig_.get(),
                     s->notifications_.get(), s->review_.get()});
    // The object stays at the same heap address when the unique_ptr is handed to the caller, so
    // the hook can keep this pointer.
    ServicesSetup* raw = s.get();
    // Unscaled time keeps the services running at real speed when the game slows or pauses its own
    // clock.
    s->hook_ = engine::FrameHook(app, engine::AppPhase::EndOfFrame,
                                 [raw] { raw->advance(engine::Time::unscaledDeltaTime()); });
    return s;
}

ServicesSetup::~ServicesSetup() {
    // Clears the hub only while it still points at this object's services. If a second install has
    // replaced them, dropping the first leaves the newer set in place.
    if (ServiceHub::ads() == ads_.get())
        ServiceHub::clear();
}

void ServicesSetup::advance(double seconds) {
    ads_->advance(seconds);
    analytics_->advance(seconds);
    remoteConfig_->advance(seconds);
    notifications_->advance(seconds);
    review_->advance(seconds);
}

}  // namespace game
