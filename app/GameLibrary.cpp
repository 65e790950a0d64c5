// Anchors the game library so it links even while a subsystem folder is still empty.
namespace pobbin {
int GameLibraryAnchor() { return 0; }
}  // namespace pobbin
