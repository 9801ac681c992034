#pragma once

#include <string>

namespace vorax {

// The row icons of the file list.
enum class TRowIcon { None = -1, Working = 0, Downloaded = 1, Failed = 2, NotNeeded = 3 };

// What the update steps show. The wizard window implements it; without a window (unattended runs
// and tests) the defaults show nothing. Texts are GBK.
class TUpdateView {
public:
    virtual ~TUpdateView() = default;

    virtual void ShowWindow() {}
    virtual void BringToFront() {}
    virtual void SetUrlText(const std::string& /*url*/) {}
    virtual void ClearRows() {}
    virtual void AddRow(const std::string& /*caption*/, TRowIcon /*icon*/) {}
    virtual void SetRowIcon(int /*row*/, TRowIcon /*icon*/) {}
    virtual void SetRowDate(int /*row*/, const std::string& /*text*/) {}
    virtual void SetRowStatus(int /*row*/, const std::string& /*text*/) {}
    virtual void Log(const std::string& /*text*/) {}
    // The per-file bar; a maximum below 1 shows a busy bar.
    virtual void SetFileProgress(long long /*maximum*/, long long /*position*/) {}
    virtual void SetOverallProgress(long long /*maximum*/, long long /*position*/) {}
    virtual void SetNextButton(const std::string& /*caption*/, bool /*enabled*/) {}
    virtual void SetStopEnabled(bool /*enabled*/) {}
};

} // namespace vorax
