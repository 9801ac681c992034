#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QToolButton;

namespace vorax {

// The control's header (pnl10): the award title area on the left and the page and upload buttons on
// the right. Exactly one button looks selected at a time.
class TControlHeader : public QWidget {
    Q_OBJECT
public:
    explicit TControlHeader(QWidget* parent = nullptr);

    QToolButton* BtnXMText;
    QToolButton* BtnXMAttachment;
    QToolButton* BtnPreview;
    QToolButton* BtnCancelPost;
    QToolButton* BtnUpPost;
    QToolButton* BtnAboutText;

    // Gives the selected look to `button` and the normal look back to the one selected before.
    void SelectHeaderButton(QToolButton* button);
    QToolButton* SelectedButton() const { return FSelected; }
    // The award title (Memo), " -- " + caption and the department line; the caption starts
    // `pixelsPerByte` times the title's length in GBK bytes from the left.
    void SetTitle(const std::string& memo, const std::string& awardCaption, const std::string& depart,
                  int pixelsPerByte);

private:
    QToolButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int width, int icon);

    QLabel* FLabelAward;
    QLabel* FLabelCaption;
    QLabel* FLabelHelp;
    QToolButton* FSelected = nullptr;
};

} // namespace vorax
