#include "platform/shadow/shadow_pictures.h"

#include <QFile>

namespace lumo::shadow {
namespace {

GdiPlusImage* Loaded(GdiPlusImage& picture, const char* resource) {
  if (!picture.Handle()) {
    QFile file(QString::fromLatin1(resource));
    if (file.open(QIODevice::ReadOnly)) picture.LoadFromBytes(file.readAll().toStdString());
  }
  return &picture;
}

}  // namespace

GdiPlusImage* StockShadowPicture(ColourRef colour, int size) {
  // Only the UI thread draws shadows, so the two holders need no lock.
  static GdiPlusImage size_5;
  static GdiPlusImage size_10;
  if (colour != 0) return nullptr;
  if (size == 5) return Loaded(size_5, ":/shadow/shadow_5.png");
  if (size == 10) return Loaded(size_10, ":/shadow/shadow_10.png");
  return nullptr;
}

}  // namespace lumo::shadow
