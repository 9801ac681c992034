#pragma once

#include "model/field_table.h"
#include "model/template_data.h"

namespace vorax {

// The fields of each element as its file names them, in the order the writers put them.
TFieldTable<TTemplateInfo> TemplateOptionFields(); // main.xml, the children of <Options>
TFieldTable<TTemplateFile> TemplateFileFields();   // main.xml, the attributes of <File>
TFieldTable<TTemplateAWards> ProjectFileFields();  // the project file, the children of <Project>
TFieldTable<TTemplateForm> FormFields();           // DataControl.xml, a form's attributes
TFieldTable<TTemplateTable> TableFields();         // DataTable.xml, a table's attributes
TFieldTable<TTemplateTableColumn> ColumnFields();
TFieldTable<TTemplateCode> CodeFields();
TFieldTable<TTemplateEvent> EventFields();   // DataTable.xml, a column's attributes
TFieldTable<TAttachInfo> AttachTypeFields(); // Attachment.xml
TFieldTable<TAttachFile> AttachFileFields(); // AttachmentData.xml
TFieldTable<TBigText> BigTextFields();       // BigTextData.xml

} // namespace vorax
