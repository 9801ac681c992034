#include "fault_injector.h"

namespace vorax {

void TFaultInjector::Add(TFaultRule rule) {
    std::lock_guard<std::mutex> lock(FMutex);
    if (rule.Count > 0)
        FRules.push_back(std::move(rule));
}

void TFaultInjector::Clear() {
    std::lock_guard<std::mutex> lock(FMutex);
    FRules.clear();
}

std::optional<TFaultRule> TFaultInjector::Take(const std::string& path) {
    std::lock_guard<std::mutex> lock(FMutex);
    for (auto it = FRules.begin(); it != FRules.end(); ++it) {
        if (it->Path != path && it->Path != "*")
            continue;
        TFaultRule taken = *it;
        if (--it->Count <= 0)
            FRules.erase(it);
        return taken;
    }
    return std::nullopt;
}

} // namespace vorax
