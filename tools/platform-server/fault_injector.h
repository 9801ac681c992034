#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vorax {

// A planned misbehaviour for the next Count requests to one path ("*" matches every path).
struct TFaultRule {
    enum class TKind { Answer, Break, Delay };
    std::string Path; // without the leading "/", e.g. "daomodule/getxm.action"
    TKind Kind = TKind::Answer;
    std::string Text;
    int DelayMs = 0;
    int Count = 1;
};

// Rules set through the control path; thread-safe, since requests run on a pool.
class TFaultInjector {
public:
    void Add(TFaultRule rule);
    void Clear();
    // The first rule that matches `path` and still has requests left, counted down by one.
    std::optional<TFaultRule> Take(const std::string& path);

private:
    std::mutex FMutex;
    std::vector<TFaultRule> FRules;
};

} // namespace vorax
