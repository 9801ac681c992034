/*
 * A picture box whose image can follow a column of a TDataSource. BindPhoto stores the source and
 * column and connects CurrentChanged to RefreshPhoto. RefreshPhoto decodes the trimmed Base64
 * field through ShowPhoto, which shows any decoding message in a box once and remembers the
 * refused value in FRefused.
 */
#include "forms/controls/image_wrapper.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "forms/data_source.h"
#include "forms/editor_context_of.h"
#include "forms/photo_value.h"
#include "forms/property_converters.h"

namespace vorax {

namespace {
TPictureBox& B(TControlWrapper& control) {
    // Relies on the widget being the TPictureBox the constructor creates.
    return *static_cast<TImageWrapper&>(control).Box();
}
} // namespace

TImageWrapper::TImageWrapper(std::string className, QWidget* parent)
    : TControlWrapper(std::move(className), new TPictureBox(parent), nullptr) {
    // Parented to its widget, so the wrapper is deleted with it.
    setParent(Widget());
}

void TImageWrapper::BindPhoto(TDataSource* source, std::string column) {
    if (FSource)
        disconnect(FSource, nullptr, this, nullptr);
    FSource = source;
    FColumn = std::move(column);
    if (source)
        connect(source, &TDataSource::CurrentChanged, this, &TImageWrapper::RefreshPhoto);
    RefreshPhoto();
}

void TImageWrapper::RefreshPhoto() {
    // With no source the box is given an empty value.
    ShowPhoto(FSource ? Trim(FSource->FieldText(FColumn)) : std::string());
}

void TImageWrapper::ShowPhoto(std::string_view base64) {
    TDecodedPhoto photo = DecodePhoto(base64);
    // A refusal is told once per value, not on every move through the records.
    if (!photo.Message.empty() && FRefused != base64) {
        FRefused = std::string(base64);
        ShowMessageBox(EditorContextOf(Widget()).Ui(), photo.Message, Gbk("提示"), TMsgButtons::Ok, TMsgIcon::Warning);
    }
    // The image is set even after a refusal, to whatever DecodePhoto returned.
    Box()->SetImage(std::move(photo.Image));
}

const TControlWrapper::TPropertyTable& TImageWrapper::Properties() const {
    static const TPropertyTable table =
        Merge({&WidgetProperties()},
              {
                  {"CENTER", [](TControlWrapper& c, std::string_view v) { B(c).SetCenter(ToBoolean(v)); }},
                  {"STRETCH", [](TControlWrapper& c, std::string_view v) { B(c).SetStretch(ToBoolean(v)); }},
                  {"PROPORTIONAL", [](TControlWrapper& c, std::string_view v) { B(c).SetProportional(ToBoolean(v)); }},
                  {"TRANSPARENT", [](TControlWrapper&, std::string_view v) { (void)ToBoolean(v); }},
                  {"PROPERTIES.CENTER", [](TControlWrapper& c, std::string_view v) { B(c).SetCenter(ToBoolean(v)); }},
                  {"PROPERTIES.STRETCH", [](TControlWrapper& c, std::string_view v) { B(c).SetStretch(ToBoolean(v)); }},
                  {"PROPERTIES.PROPORTIONAL",
                   [](TControlWrapper& c, std::string_view v) { B(c).SetProportional(ToBoolean(v)); }},
              });
    return table;
}

} // namespace vorax
