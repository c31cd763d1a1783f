#pragma once

namespace zel {

// What the logging window shows above the buttons: the scrolling profile or the map of the track.
enum class ViewMode { Profile, Map };

}  // namespace zel
