#include "hotspot/hotspot_work.h"

#include <array>
#include <utility>

namespace wavenest {

bool HotspotWorkOrder::Ask(HotspotAsk ask) {
    if (!running_ && !held_) {
        running_ = ask;
        return true;
    }
    if (running_ == ask)
        waiting_.reset();
    else
        waiting_ = ask;
    return false;
}

std::optional<HotspotAsk> HotspotWorkOrder::Ended() {
    running_.reset();
    if (held_) return std::nullopt;
    running_ = std::exchange(waiting_, std::nullopt);
    return running_;
}

std::optional<HotspotAsk> HotspotWorkOrder::Release() {
    held_ = false;
    if (running_) return std::nullopt;
    running_ = std::exchange(waiting_, std::nullopt);
    return running_;
}

namespace {

struct WayRule {
    bool (*applies)(const WayFacts& facts);
    HotspotWay (*way)(const WayFacts& facts);
};

constexpr std::array<WayRule, 2> wayRules = {{
    {[](const WayFacts& f) { return f.mobileHotspotRuns; }, [](const WayFacts&) { return HotspotWay::mobileHotspot; }},
    {[](const WayFacts&) { return true; }, [](const WayFacts& f) { return f.verdictWay; }},
}};

}  // namespace

HotspotWay ChooseWay(const WayFacts& facts) {
    for (const WayRule& rule : wayRules)
        if (rule.applies(facts)) return rule.way(facts);
    return HotspotWay::hostedNetwork;
}

}  // namespace wavenest
