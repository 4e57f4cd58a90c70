#pragma once
// A save file that could not be written or read; the message names the file and the reason.
#include <stdexcept>
#include <string>

namespace Core::Storage {

class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Core::Storage
