/*
 * Maps form type names to frame classes and builds the frame of one form. The standard registry is
 * made once, on first use, with one maker per frame kind; keys and lookups both go through
 * UpperAscii, so the letter case of ASCII characters in a type never matters. CreateFormFrame asks
 * the registry for a frame, then sizes it to the parent, sets its scroll range, builds the
 * controls on its edit panel, binds the data before the controls, and finally attaches the frame
 * item and the form's name.
 */
#include "forms/frame_factory.h"

#include "base/text.h"
#include "forms/build_form_controls.h"
#include "forms/frame_kinds.h"
#include "forms/frame_lz_many_free.h"
#include "model/template_form.h"
#include "ui/qt_text.h"

namespace vorax {

namespace {

// Each maker creates the kind with the given parent, so under Qt's parent ownership the parent
// deletes the frame.
template <typename TKind> TFrameMaker Maker() {
    return [](QWidget* parent) -> TFramBase* { return new TKind(parent); };
}

TFrameKinds MakeStandardKinds() {
    TFrameKinds kinds;
    kinds.Register(Gbk("单行自由"), Maker<TFrameSingleFree>());
    kinds.Register(Gbk("多行自由"), Maker<TFrameManyFree>());
    kinds.Register(Gbk("论著多行"), Maker<TFrameLZManyFree>());
    kinds.Register(Gbk("多行列表"), Maker<TFrameManyLine>());
    kinds.Register(Gbk("帮助说明"), Maker<TFrameHelp>());
    return kinds;
}

} // namespace

TFrameKinds& TFrameKinds::Standard() {
    // A function-local static is built on the first call only; makers registered later go into
    // this same instance.
    static TFrameKinds kinds = MakeStandardKinds();
    return kinds;
}

void TFrameKinds::Register(std::string_view formType, TFrameMaker maker) {
    // Registering a type again replaces its earlier maker.
    FMakers[UpperAscii(formType)] = std::move(maker);
}

TFramBase* TFrameKinds::Create(std::string_view formType, QWidget* parent) const {
    const auto found = FMakers.find(UpperAscii(formType));
    // An unregistered type gives nullptr rather than an error, and no frame is built.
    return found == FMakers.end() ? nullptr : found->second(parent);
}

TFramBase* CreateFormFrame(const TTemplateData& data, const TTemplateForm& form, const TTemplateDataSet* entry,
                           TFrameItem& item, QWidget* parent) {
    TFramBase* frame = TFrameKinds::Standard().Create(form.FormType, parent);
    if (!frame)
        return nullptr;
    // Without a parent the frame keeps its own default size.
    if (parent)
        frame->resize(parent->size());
    // For example, a "单行自由" form with height 0 counts as 700, which gives a range of 550.
    if (const std::optional<int> range = frame->ScrollRangeFor(form.FormHeight))
        frame->SetScrollRange(*range);
    frame->SetControls(
        BuildFormControls(form, {&frame->EditPanel(), &frame->GridModel()}, &frame->DataSource(), form.FormType));
    FitPanelToControls(frame->EditPanel(), form.FormWidth);
    // The data is bound first because BindControls joins the band's rules, which BindData builds,
    // to the controls.
    frame->BindData(data, entry);
    // The photo column is known only now that the source has the records.
    if (FormTypeShowsData(form.FormType))
        ShowStoredPhoto(form, frame->Controls(), &frame->DataSource());
    frame->BindControls();
    frame->SetFrameItem(&item);
    frame->setObjectName(ToQString(form.FormName));
    return frame;
}

} // namespace vorax
