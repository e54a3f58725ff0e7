#pragma once
// Help requests: MostrarAjuda shows a help page, installing the pages from "ajuda.zip"
// or downloading that archive first when needed.
#include <QString>
#include <functional>

#include "app/downnet.h"
#include "platform/zip.h"

class QWidget;

namespace programa {

// Layout of "ajuda.zip": the pages, either flat ("ziv0.rtf") or under the folder "ajuda"
// ("ajuda/ziv0.rtf"); both unpack into the folder "ajuda" of the program folder.
inline constexpr const char* kArquivoAjuda = "ajuda.zip";
inline constexpr const char* kPastaAjuda = "ajuda";

struct GanchosAjuda {
  // Opens the help window on a page (absolute path) for the calling window: loads the
  // window and the page, keeps the caller (to enable it again on close), shows it and
  // brings it to the front. False when no window could be shown; the caller then
  // stays enabled.
  std::function<bool(const QString& pagina, QWidget* chamador)> abrirAjuda;
  // The progress window of the download.
  ProgressoDownload progresso;
};
// Installed by the windows at start; tests install their own.
void DefinirGanchosAjuda(GanchosAjuda ganchos);

// Unpacks "ajuda.zip" of the program folder into its folder "ajuda".
// The archive is left in place.
plat::UnzipResult InstalarAjuda();

// Shows the help page ("ajuda\ziv3.rtf") for the calling window, which is disabled
// while the help window shows it. A request while another one is downloading is ignored.
void MostrarAjuda(const QString& pagina, QWidget* chamador);

}  // namespace programa
