/*
 * Both overloads of LoadSprite get a path from FacebookProfilePictureManager and hand it to Load,
 * which reads, decodes and reports.
 */
#include "core/social/load_image_from_file.h"

#include "core/log/error_manager.h"

namespace core::LoadImageFromFile {
namespace {

Sprite Load(const FilePath& file, std::string_view whose) {
  const auto bytes = ReadFile(file);
  // The sprite is named after the file without its extension, so "opponent.jpg" gives "opponent".
  const Sprite sprite = bytes ? Sprite::FromBytes(*bytes, file.stem().string()) : Sprite();
  if (!sprite) {
    // Having bytes but no sprite means that decoding failed; having no bytes means that reading
    // failed.
    ErrorManager::ClientError(fmt::format("Failed to read {} fb image from file, Error Message: {}", whose,
                                          bytes ? "It is no picture" : "It cannot be read"),
                              file.string());
  }
  return sprite;
}

}  // namespace

Sprite LoadSprite(bool isOpponent) {
  return Load(FacebookProfilePictureManager::PicturePath(isOpponent), isOpponent ? "opponent" : "player");
}

Sprite LoadSprite(std::string_view image, FacebookProfilePictureSizes size) {
  const auto file = FacebookProfilePictureManager::PicturePath(image, size);
  // An id without a valid path gives an empty sprite and no report.
  return file ? Load(*file, "opponent") : Sprite();
}

}  // namespace core::LoadImageFromFile
