/*
 * Keeps a Qt-decoded image and caches its width and height, where 0 means not yet asked or no
 * picture.
 */
#include "platform/shadow/gdi_plus_image.h"

namespace lumo::shadow {

bool GdiPlusImage::LoadFromBytes(std::string_view bytes) {
  Release();
  if (bytes.size() <= 4) return false;
  image_ = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()));
  return !image_.isNull();
}

void GdiPlusImage::Release() {
  image_ = QImage();
  width_ = 0;
  height_ = 0;
}

int GdiPlusImage::Width() {
  if (width_ == 0 && !image_.isNull()) width_ = image_.width();
  return width_;
}

int GdiPlusImage::Height() {
  if (height_ == 0 && !image_.isNull()) height_ = image_.height();
  return height_;
}

void GdiPlusImage::QuerySize() {
  if (width_ == 0 || height_ == 0) {
    Width();
    Height();
  }
  // A picture that still has a zero side after asking is dropped, so Handle then returns null.
  if (width_ == 0 || height_ == 0) Release();
}

}  // namespace lumo::shadow
