#pragma once
// Opening a web page in the player's browser (store page, privacy policy).
#include <string>

namespace engine {

class UrlOpener {
  public:
    /// Starts the desktop's URL handler (xdg-open) on `url`, without a shell, so the address can
    /// never change which command runs. Only http and https addresses with a host are accepted.
    /// Returns false for any other address or when the handler cannot be started. Runs without a
    /// window only log what they would open.
    static bool Open(const std::string& url);
    /// True for the addresses Open accepts.
    static bool IsOpenable(const std::string& url);
};

}  // namespace engine
