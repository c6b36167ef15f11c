// A picture decoded from a block of bytes and kept: the holder of the
// stock shadow pictures. Copies share the decoded picture.
#pragma once

#include <QImage>
#include <string_view>

namespace lumo::shadow {

class GdiPlusImage {
 public:
  // Drops any picture held, then decodes `bytes` (PNG, JPEG, BMP, ...).
  // Blocks of 4 bytes or fewer are refused. True when a picture resulted.
  bool LoadFromBytes(std::string_view bytes);
  // Drops the picture; width and height become 0.
  void Release();

  // Width and height, asked of the picture once and then kept; 0 without
  // a picture.
  int Width();
  int Height();
  // Asks the picture for its size when none is kept yet; a picture with no
  // width or no height is dropped.
  void QuerySize();

  // The decoded picture, or null when there is none.
  const QImage* Handle() const { return image_.isNull() ? nullptr : &image_; }

 private:
  QImage image_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace lumo::shadow
