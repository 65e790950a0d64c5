#pragma once

namespace pobbin {

// Connects what progress and the stage's manager ask of the menus: the notification queue, the
// awards and the page the menu opens on. Call once at start-up, after the catalogue is loaded.
void ConnectMenuSeams();

}  // namespace pobbin
