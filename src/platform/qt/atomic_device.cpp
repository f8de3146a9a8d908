/*
 * Passes bytes written through QIODevice on to file_. Commit closes the device before committing
 * the file, and destruction closes it before discarding.
 */
#include "platform/qt/atomic_device.h"

namespace tovrin {

AtomicDevice::~AtomicDevice() {
  if (isOpen()) QIODevice::close();
  file_.Discard();
}

bool AtomicDevice::Open(const std::filesystem::path& target) {
  if (!file_.Open(target, LinkAtTarget::Follow)) return false;
  return QIODevice::open(QIODevice::WriteOnly);
}

bool AtomicDevice::Commit() {
  if (isOpen()) QIODevice::close();
  return file_.Commit();
}

qint64 AtomicDevice::readData(char*, qint64) { return -1; }

qint64 AtomicDevice::writeData(const char* data, qint64 size) {
  if (size <= 0) return 0;
  // A failed write returns -1, QIODevice's error value, never a partial count.
  return file_.Write(data, static_cast<size_t>(size)) ? size : -1;
}

}  // namespace tovrin
