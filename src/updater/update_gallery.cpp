/*
 * Builds the update window with five fixed sample rows, progress values, a button state and log
 * lines. It then passes each window state to `save`: the update window, the same window with its
 * log toggled, and the about window. The result is true only when all three calls return true.
 */
#include "updater/update_gallery.h"

#include "base/text.h"
#include "updater/frm_about.h"
#include "updater/frm_update.h"

namespace vorax {

bool ShowUpdaterGallery(const std::function<bool(QWidget&, const char*)>& save) {
    TFrmUpdate window(std::filesystem::temp_directory_path());
    window.SetUrlText("http://127.0.0.1:8090/voraxclient/");
    const char* names[] = {"voraxclient", "libVORAXProj1.so", "plugins/ocx.so", "readme.txt", "setup.sh"};
    const TRowIcon icons[] = {TRowIcon::Downloaded, TRowIcon::Downloaded, TRowIcon::Failed, TRowIcon::NotNeeded,
                              TRowIcon::Working};
    const char* statuses[] = {"需要升级", "需要升级", "需要创建", "不需更新", "需要创建"};
    // The loop count 5 matches the length of the names, icons and statuses arrays.
    for (int i = 0; i < 5; ++i) {
        window.AddRow(names[i], icons[i]);
        window.SetRowDate(i, "2024-05-01 10:00");
        window.SetRowStatus(i, Gbk(statuses[i]));
    }
    window.SetFileProgress(2'400'000, 1'050'000);
    window.SetOverallProgress(5, 4);
    window.SetNextButton(Gbk("正下载文件.."), false);
    window.SetStopEnabled(true);
    window.Log(Gbk("连接远程文件：http://127.0.0.1:8090/voraxclient/voraxclient\r\n"));
    window.Log(Gbk("readme.txt文件不需要更新，跳过下载\r\n"));
    bool ok = save(window, "frm_update");
    window.ToggleLog();
    // The bitwise &= makes each save run even after an earlier one failed, while ok still records
    // the failure.
    ok &= save(window, "frm_update_log");
    TFrmAbout about;
    ok &= save(about, "frm_about");
    return ok;
}

} // namespace vorax
