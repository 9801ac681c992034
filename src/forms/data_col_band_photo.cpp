/*
 * Implements the photo path that a click on an image-bound rule takes. ChoosePhoto gets the
 * current base64 value, hands it to the editor context's photo editor, and receives a file path
 * back. StorePhoto refuses bytes that are too big, cannot be decoded as an image, or whose base64
 * would not fit the field. Otherwise it shows the photo in the bound image control, writes the
 * base64 into the current record and posts it.
 */
#include <QImage>

#include <filesystem>
#include <system_error>

#include "base/crypto.h"
#include "base/files.h"
#include "base/memdata.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "forms/controls/image_wrapper.h"
#include "forms/data_col_band.h"
#include "forms/editor_context_of.h"
#include "forms/photo_value.h"

namespace vorax {

void TDataColBand::ChoosePhoto(TDataCol& rule) {
    const TMemField* field = FDataSet ? FDataSet->FindField(rule.ColumnName) : nullptr;
    // The field's current value is handed to the photo editor; a missing field or data set gives
    // an empty string.
    const std::optional<std::filesystem::path> file = EditorContextOf(this).EditPhoto(field ? field->AsString() : "");
    if (!file || file->empty())
        return;
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing.
    if (std::filesystem::exists(*file, error)) {
        try {
            StorePhoto(rule, ReadFileBytes(*file));
        } catch (const std::exception&) {
            ShowMessageBox(EditorContextOf(this).Ui(), Gbk("无法读取照片文件，请重新选择。"), Gbk("错误"),
                           TMsgButtons::Ok, TMsgIcon::Error);
        }
    }
    // The returned file is removed whether or not it was stored. Errors from remove are ignored.
    std::filesystem::remove(*file, error);
}

// A picture that would not fit the column is refused here: cut to the field's size it could never be read.
void TDataColBand::StorePhoto(TDataCol& rule, const std::string& bytes) {
    if (bytes.size() > kMaxPhotoBytes) {
        ShowMessageBox(EditorContextOf(this).Ui(), Gbk("照片文件超过10MB，请选择较小的照片。"), Gbk("提示"),
                       TMsgButtons::Ok, TMsgIcon::Warning);
        return;
    }
    // The bytes must decode as an image in Qt; a failed decode gives a null QImage.
    if (QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())).isNull()) {
        ShowMessageBox(EditorContextOf(this).Ui(), Gbk("所选文件不是可以识别的图片，请选择JPG格式的照片。"),
                       Gbk("提示"), TMsgButtons::Ok, TMsgIcon::Warning);
        return;
    }
    const std::string base64 = Base64EncodeMime(bytes);
    TMemField* field = FDataSet ? FDataSet->FindField(rule.ColumnName) : nullptr;
    // A field size of zero means no limit. Base64 is about 4/3 of the raw size, so the message
    // turns the limit back into raw kilobytes. For example, a 1,000,000-character field shows 732
    // KB.
    if (field && field->Size() > 0 && base64.size() > static_cast<std::size_t>(field->Size())) {
        ShowMessageBox(EditorContextOf(this).Ui(),
                       Gbk("照片文件太大，请在照片编辑中缩小照片后再保存（不超过") +
                           std::to_string(field->Size() * 3 / 4 / 1024) + Gbk("KB）。"),
                       Gbk("提示"), TMsgButtons::Ok, TMsgIcon::Warning);
        return;
    }
    // The photo is shown before the field check below, so it can appear even when it is not saved.
    if (auto* image = dynamic_cast<TImageWrapper*>(BoundControl(rule)))
        image->ShowPhoto(base64);
    if (!field) {
        ShowMessageBox(EditorContextOf(this).Ui(), Gbk("照片名称在数据集中不存在,无法保存!"), Gbk("错误"));
        return;
    }
    // Edit is called only when the set is not already editing or inserting.
    if (FDataSet->State() != TDataSetState::Edit && FDataSet->State() != TDataSetState::Insert)
        FDataSet->Edit();
    field->SetAsString(base64);
    FDataSet->Post();
}

} // namespace vorax
