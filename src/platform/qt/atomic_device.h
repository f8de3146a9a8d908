// A write-only QIODevice over AtomicFile, so that Qt's writers (images, SVG, PDF) produce a file
// that replaces its target only when complete, and a failed write names its real reason.
#pragma once

#include <QIODevice>
#include <filesystem>
#include <string>

#include "util/file_output.h"

namespace tovrin {

class AtomicDevice final : public QIODevice {
 public:
  AtomicDevice() = default;
  ~AtomicDevice() override;

  // Opens for writing; a link at `target` is followed (see LinkAtTarget::Follow).
  bool Open(const std::filesystem::path& target);
  // Closes the device and puts the file in place. False with Error() when any write failed.
  bool Commit();
  const std::string& Error() const { return file_.Error(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  AtomicFile file_;
};

}  // namespace tovrin
