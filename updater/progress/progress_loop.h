// The download button and the progress display: the labels and the bar
// once a second, the wait for the new file to stand in place, then the
// restart of the main program (forced mode) or the offer to start it
// during a short countdown (normal mode).
#pragma once

#include "platform/text/gbk.h"
#include "updater/download/download.h"
#include "updater/state/updater_run.h"

namespace lumo::updater {

// The clicked event of `按钮1`, also run by the update check in forced
// mode: "马上体验" starts the new main program and ends the updater; before
// that it starts the download and runs the progress display.
void OnDownloadButton(UpdaterRun& run);

// Runs until the update is over: it ends the process, hands over to
// OnDownloadButton, or reports a failure and leaves the window open.
void RunProgressLoop(UpdaterRun& run, double total);

// Gives the update up: the window says why ("更新失败：" and `reason`) and
// may then be closed. The partial file stays for the next run.
void ReportFailure(UpdaterRun& run, const text::Text& reason);
// The same for a download that stopped short.
void ReportFailure(UpdaterRun& run, DownloadFailure failure);

}  // namespace lumo::updater
