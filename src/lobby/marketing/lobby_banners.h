// Puts the strip banners among the card lobby's room tiles, each after the room that the server names.
#pragma once

#include <string>
#include <vector>

#include "core/assets/banner_model.h"
#include "lobby/prelude.h"

namespace lobby {

// Each banner takes the width of a tile, by which the strip grows to the right. One whose art is still
// downloading holds its place with a loader.
class LobbyBanners : public Component {
 public:
  static constexpr int Position = 3;
  static constexpr double TileWidth = 500;

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void PlaceTheBanners();
  void CreateBanner(BannerModel& bannerModel, int index);
  void CreateLoader(const BannerModel& bannerModel);
  void AddToList(const Ref<Node>& obj, const std::string& after, int index);
  void DeleteFromList(const Ref<Node>& obj);

 private:
  // The sibling place after the tile named `after`: named without regard to case, else the end.
  int PlaceAfter(const std::string& after) const;

  Ref<Node> RoomsContainer;
  std::vector<BannerModel> BannersAssets;
  std::vector<BannerModel> LoadingBanners;
  bool IsLoading = false;
};

}  // namespace lobby
