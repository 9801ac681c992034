#pragma once

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace vorax::shell {

class TFrameWebBrowse;

// One tab: its browser frame and its page sheet (neither owned here).
struct TTabFrame {
    TFrameWebBrowse* Frame = nullptr;
    QWidget* Sheet = nullptr;
    QString SheetName; // "sheet" + running number
};

// The tabs' records in tab order.
class TTabFrames {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TTabFrame* Item(int index) const;
    TTabFrame* FindBySheet(const QWidget* sheet) const;
    int IndexOf(const TTabFrame* item) const;
    TTabFrame* Add();
    // Frees the record, not its sheet or frame.
    void Remove(const TTabFrame* item);

private:
    std::vector<std::unique_ptr<TTabFrame>> FItems;
};

} // namespace vorax::shell
