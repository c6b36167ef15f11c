// What the updater's window side uses of the download of the new main
// program: open it, start it, watch its byte count, learn how it ended.
// One interface, so the progress display can be driven by a fake in tests.
#pragma once

#include <string>

#include "platform/text/gbk.h"

namespace lumo::updater {

// Why a download stopped short. The partial file is kept, so a later run
// can go on from it, unless what arrived can never be the program; it
// never becomes the main program.
enum class DownloadFailure {
  kNone,
  kNotOpened,    // the address did not open, or its answer is no usable
                 // file (in a content coding)
  kNotAProgram,  // read whole, the file is no program: the partial file
                 // and its record are removed
  kNoData,       // nothing arrived for the idle limit
  kBroken,       // the transfer broke off
  kWrongSize,    // the data on disk is not the size the server announced,
                 // or nothing shows where the file ends (no length, and
                 // the data stopped where the server closed the connection)
  kCannotWrite,  // the file could not be written, or its name no longer
                 // leads to the file that was checked
};

class Download {
 public:
  virtual ~Download() = default;

  // Opens the download of `link` for the file `name` of the program folder
  // (an empty name: the server's or the link's). Sets the name the file is
  // saved under and the total size in bytes. False when it did not open
  // (Failure() says why).
  virtual bool OpenDownload(const text::Text& link, const text::Text& name,
                            text::Text& file_name, double& total_size) = 0;
  // The whole file's size as the server announced it, also when only its
  // rest is read (an earlier run left the head).
  virtual double QueryTotalSize() const = 0;
  // Starts reading into the program folder on a thread of its own, when the
  // download is open; the new file is put in place when it is complete.
  virtual void StartDownloadThread() = 0;
  // Bytes on disk so far, an earlier run's included. Any thread.
  virtual double DownloadedBytes() const = 0;
  // kNone while all goes well. Any thread.
  virtual DownloadFailure Failure() const = 0;
  // Every byte has been read and checked. Any thread.
  virtual bool DataComplete() const = 0;
  // Where the new main program stands once in place (UTF-8).
  virtual std::string FinalPath() const = 0;
};

}  // namespace lumo::updater
