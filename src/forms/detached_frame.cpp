/*
 * Sets up the record operations of a form that is not shown: the band is bound to the entry's
 * record set and columns, then given the form's definitions.
 */
#include "forms/detached_frame.h"

#include "model/template_data.h"

namespace vorax {

TDetachedFrame::TDetachedFrame(const TTemplateData& data, const TTemplateForm& form, const TTemplateDataSet* entry,
                               TFrameItem& item) {
    SetFrameItem(&item);
    BindRecords(entry);
    if (!entry)
        return;
    FBand.SetDataSet(entry->RecordSet);
    FBand.BindColumns(data, entry->TableName, *entry);
    FBand.AttachDefinitions(form);
}

} // namespace vorax
