// A carousel of up to five banners in one place, turning every five seconds, with a page button each.
#pragma once

#include <vector>

#include "core/assets/banner_model.h"
#include "lobby/prelude.h"

namespace lobby {

// In the lobby it shows the lobby banners of its `Position`; elsewhere the daily banners.
class CircularMenu : public Component {
 public:
  static constexpr int MaxNumOfBanners = 5;
  static constexpr double SwitchTime = 5;
  // What a banner takes of the rooms strip, which a carousel there gives back when it has nothing to show.
  static constexpr double TileWidth = 500;

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void Init();
  void CreateBanner(BannerModel& bannerModel);
  void ResetButtons();
  void ChangeBanner(int bannerNum);
  void DestroyMe();

  bool IsLobby = true;
  bool IsHideButtons = false;
  int Position = 1;

 private:
  std::vector<BannerModel> TakeBanners() const;
  bool IsReady(const BannerModel& banner) const;

  Ref<Node> RoomsList;
  Ref<Node> ButtonsContainer;
  Ref<Node> ButtonsLayoutGroup;
  Ref<Node> SelectedImage;
  std::vector<Ref<Node>> Buttons;

  std::vector<BannerModel> BannersAssets;
  std::vector<BannerModel> LoadingBanners;
  std::vector<Ref<Node>> Banners;
  double RemainingTime = SwitchTime;
  int CurrentBanner = 0;
  bool IsLoading = false;
  Ref<Node> Loader;
};

}  // namespace lobby
