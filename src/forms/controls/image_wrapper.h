#pragma once

#include "forms/controls/control_wrapper.h"
#include "forms/controls/picture_box.h"
#include "forms/data_source.h"

namespace vorax {

// TImage and TcxImage: a picture box. Bound to a photo column it shows the record's Base64 picture.
class TImageWrapper : public TControlWrapper {
    Q_OBJECT
public:
    TImageWrapper(std::string className, QWidget* parent);

    TPictureBox* Box() const { return static_cast<TPictureBox*>(Widget()); }
    // Shows `column` of the source's current record from now on, following the cursor.
    void BindPhoto(TDataSource* source, std::string column);
    const std::string& PhotoColumn() const { return FColumn; }
    // Shows a Base64 picture; a value that is not a picture leaves the box empty.
    void ShowPhoto(std::string_view base64);

protected:
    const TPropertyTable& Properties() const override;

private:
    void RefreshPhoto();

    QPointer<TDataSource> FSource;
    std::string FColumn;
    std::string FRefused;
};

} // namespace vorax
