#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pobbin {

class INotificationPoster;

// `pobbin notifications [--data-dir DIR] [--now SECONDS]` lists the scheduled notifications;
// `pobbin notifications deliver [--data-dir DIR] [--now SECONDS] [--wait SECONDS] [-- OPTIONS]` posts
// the due ones to the desktop and, while waiting, starts `pobbin --from-notification ID OPTIONS` for
// the one the player opens. --now replaces the clock (seconds since 1970, UTC).
// Exit 0; 1 when due notifications could not be posted (they are kept); 2 for bad arguments.
int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same with the poster given (tests); null means this build cannot post.
int RunNotificationsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                            INotificationPoster* poster);

}  // namespace pobbin
