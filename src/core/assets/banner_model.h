// One item that the server announces together with the downloadable bundle that shows it.
#pragma once

#include <string>
#include <string_view>

#include "core/prelude.h"

namespace core {

struct BannerModel {
  enum class ShowLocations { bingo, poker, general };

  BannerModel() = default;
  // A `showLocation` that names no location, in any case, means general.
  BannerModel(int id, std::string assetBundle, int priority, int position, std::string_view showLocation,
              int version, std::string afterRoom);

  bool IsCurrentLocationValid(std::string_view activeScene) const;

  int Id = 0;
  std::string AssetBundleName;
  // Higher comes first.
  int Priority = 1;
  // Opened by whoever shows the item.
  Bundle AssetBundle;
  int Position = 1;
  // 0 is never checked.
  int Version = 0;
  ShowLocations ShowLocation = ShowLocations::general;
  // The room tile that a lobby banner follows.
  std::string AfterRoom;
};

}  // namespace core
