#pragma once
// Files under the persistent data folder were written. On the desktop they are on disk
// already; in a browser that folder lives in memory and is copied to the page's IndexedDB
// (the page also copies it every few seconds and when the tab is hidden): this asks for a
// copy now, so that a reload or a closed tab right after a save keeps it.
namespace engine {
void PersistentFilesChanged();
}  // namespace engine
