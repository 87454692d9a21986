// The system's decoders as the Viewer keeps them: found at start and at Refresh, and
// shown by Codec List.
#include <windows.h>

#include <memory>

#include "app/viewer.h"
#include "ui/codec_list_dialog.h"
#include "view/wic_codecs.h"

void Viewer::findSystemCodecs() {
  systemCodecs = listSystemDecoders();
  systemExtensions = std::make_shared<const vistelo::SystemExtensions>(systemCodecs);
}

void Viewer::showCodecList() {
  std::wstring added;
  if (systemExtensions != nullptr) added = vistelo::joinedExtensions(vistelo::addedExtensions(*systemExtensions));
  showCodecListDialog(mainWindow, *this, vistelo::decoderLines(systemCodecs), added);
}
