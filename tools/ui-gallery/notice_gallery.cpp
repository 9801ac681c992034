/*
 * Saves three notice windows through `save`: a long warning message box with OK and Cancel, the
 * project information form with its locked flag set, and a three-line tip window. The result is
 * false if any save fails.
 */
#include "notice_gallery.h"

#include "base/text.h"
#include "ui/form_project_edit.h"
#include "ui/frm_tip.h"
#include "ui/qt_message_box.h"

namespace vorax {

bool ShowNoticeGallery(const std::function<bool(QWidget&, const char*)>& save) {
    TMessage warning{
        Gbk("取得升级信息出错！ 升级服务器上没有这个文件（HTTP 404）：\r\n"
            "http://127.0.0.1:8090/voraxclient/voraxclient.htm（请核对 update.dll 中的 updateurl 和 SubSys）"),
        Gbk("提示"),
        TMsgButtons::OkCancel,
        TMsgIcon::Warning,
        TOwner::Application,
        true};
    bool ok = save(*BuildMessageBox(warning, nullptr), "message_box_long");

    // Same fields as the editable shot in main except the last one, true, which gives the locked
    // state.
    TProjectInfoFields locked{Gbk("省科学技术奖推荐书"), Gbk("自然科学奖"), "20240100100001", "A7K3Q9", "2024", true};
    TForm_ProjectEdit projectEdit(locked);
    ok &= save(projectEdit, "form_project_edit_locked");

    TFrmTip tip(QStringLiteral("表单【项目基本情况】：“项目名称”不能为空！\r\n"
                               "说明：以下各项请在提交前补齐，补齐后可再次检查。\r\n"
                               "附件类型推荐意见没有达到最小的文件数量1"));
    ok &= save(tip, "frm_tip_note");
    return ok;
}

} // namespace vorax
