#include "Deadline.h"

#include <condition_variable>
#include <mutex>

Deadline::Deadline(std::chrono::milliseconds limit, std::function<void()> expire)
    : watch_([limit, expire = std::move(expire)](std::stop_token cancelled) {
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          // True as soon as the owner cancels; false when the limit has passed.
          if (!wake.wait_for(lock, cancelled, limit, [&] { return cancelled.stop_requested(); }))
              expire();
      })
{
}
