/*
 * Checks player names against a fixed set of characters and makes up names from a built-in list of
 * nicknames. SuggestName does not pass its result through the check, so the list itself has to
 * keep to the rule: an entry with an apostrophe, for instance, would produce suggestions that
 * IsValidName refuses. The length of the list is deduced from its entries, so adding or removing
 * one needs no other change.
 */
#include "core/session/player_names.h"

#include <algorithm>
#include <array>

namespace core {
namespace {

// clang-format off
constexpr auto Names = std::to_array<std::string_view>({
    "Ace High", "Acorn", "Admiral", "All-In", "Almond", "Amber", "Anchor", "Angel Eyes", "Apple Pie",
    "Apricot", "Aqua", "Archer", "Arrow", "Aspen", "Astro", "Atlas", "Aurora", "Autumn", "Avalanche",
    "Avocado", "Badger", "Bagel", "Bamboo", "Banana", "Bandit", "Banjo", "Baron", "Basil", "Beacon",
    "Bear Hug", "Berry", "Big Deal", "Big Shot", "Biscuit", "Bison", "Blaze", "Blizzard", "Blossom",
    "Blue Jay", "Blue Moon", "Blueberry", "Bluff King", "Bobcat", "Bonbon", "Bongo", "Boomerang",
    "Braveheart", "Breeze", "Brownie", "Bubbles", "Buckaroo", "Bullseye", "Bumble Bee", "Buttercup",
    "Butterfly", "Button", "Cactus", "Candy Cane", "Canyon", "Captain", "Caramel", "Card Shark", "Cashew",
    "Cedar", "Champ", "Charm", "Checkers", "Cheddar", "Cheetah", "Cherry", "Chestnut", "Chili", "Chipmunk",
    "Cinnamon", "Cloud Nine", "Clover", "Cobalt", "Cobra", "Cocoa", "Coconut", "Comet", "Compass", "Condor",
    "Confetti", "Cookie", "Cool Stuff", "Copper", "Coral", "Cosmo", "Cougar", "Cowboy", "Coyote", "Cricket",
    "Crystal", "Cupcake", "Cyclone", "Daffodil", "Daisy", "Dandelion", "Daredevil", "Dark Flame", "Dash",
    "Daydream", "Dazzle", "Deep Blue", "Deuce", "Dewdrop", "Diamond", "Dimples", "Dingo", "Disco",
    "Dolphin", "Domino", "Doodle", "Dr. Luck", "Dragon", "Dragonfly", "Dreamer", "Drifter", "Duchess",
    "Duke", "Dumpling", "Dynamo", "Eagle Eye", "Early Bird", "Echo", "Eclipse", "Ember", "Emerald",
    "Espresso", "Evergreen", "Falcon", "Fancy", "Feather", "Fern", "Fiesta", "Firebird", "Firefly", "Fizz",
    "Flamingo", "Flint", "Fortune", "Fox Trot", "Freckles", "Frosty", "Fudge", "Full Moon", "Galaxy",
    "Gazelle", "Gecko", "Ginger", "Gizmo", "Glacier", "Glimmer", "Gold Rush", "Goldfish", "Good Vibes",
    "Granite", "Griffin", "Grizzly", "Gumdrop", "Happy Day", "Harbor", "Harmony", "Hawk", "Hazel",
    "Hedgehog", "Hi-Five", "High Tide", "Honey Bun", "Honeydew", "Horizon", "Hot Sauce", "Hotshot",
    "Hurricane", "Husky", "Ice Cream", "Iceberg", "Indigo", "Iris", "Iron Will", "Ivy", "Jackpot", "Jade",
    "Jaguar", "Jasmine", "Jazz", "Jelly Bean", "Jester", "Jet", "Jigsaw", "Jingle", "Jukebox", "Juniper",
    "Jupiter", "Kangaroo", "Karma", "Kestrel", "Kingfisher", "Kite", "Kiwi", "Knight", "Koala", "Lady Luck",
    "Ladybug", "Lagoon", "Lantern", "Lark", "Lava", "Lavender", "Legend", "Lemon Drop", "Lemonade",
    "Leopard", "Lightning", "Lilac", "Lionheart", "Llama", "Lollipop", "Lone Wolf", "Long Shot", "Lotus",
    "Lucky Duck", "Lucky Star", "Lynx", "Macaron", "Maestro", "Magpie", "Mango", "Maple", "Marble",
    "Marigold", "Maverick", "Meadow", "Melody", "Mercury", "Meteor", "Midnight", "Milkshake", "Minty",
    "Mirage", "Mocha", "Monsoon", "Moonbeam", "Moose", "Mr. Cool", "Ms. Chance", "Muffin", "Mustang",
    "Mystery", "Nacho", "Navigator", "Nebula", "Neon", "Neptune", "Night Owl", "Nimbus", "Ninja", "Nomad",
    "Noodle", "North Star", "Nova", "Nugget", "Nutmeg", "Oasis", "Ocean", "Olive", "Onyx", "Opal", "Orbit",
    "Orchid", "Otter", "Outlaw", "Pancake", "Panda", "Panther", "Papaya", "Paprika", "Peaches", "Peacock",
    "Peanut", "Pearl", "Pebble", "Pegasus", "Penguin", "Pepper", "Phoenix", "Pickle", "Pilot", "Pineapple",
    "Pirate", "Pistachio", "Pixel", "Polar Bear", "Popcorn", "Poppy", "Pretzel", "Pudding", "Puffin",
    "Pumpkin", "Quartz", "Queen Bee", "Quick Draw", "Raccoon", "Rainbow", "Raindrop", "Ranger", "Rascal",
    "Raven", "Red Fox", "Ripple", "River", "Robin", "Rocket", "Rosebud", "Royal", "Ruby", "Saffron",
    "Sailor", "Sapphire", "Scout", "Sea Breeze", "Shadow", "Sheriff", "Silver Fox", "Skipper", "Skylark",
    "Snowflake", "Sparkle", "Sparrow", "Sprinkles", "Stardust", "Storm", "Sugar Plum", "Sunflower",
    "Sunshine", "Sweet Pea", "Sweetheart", "Taffy", "Tangerine", "Tango", "Teddy Bear", "Thunder",
    "Tiger Lily", "Tip-Top", "Toffee", "Topaz", "Tornado", "Toucan", "Treasure", "Truffle", "Tulip",
    "Turbo", "Twinkle", "Twister", "Unicorn", "Vanilla", "Velvet", "Violet", "Voyager", "Waffle", "Walnut",
    "Wasabi", "Whirlwind", "Whisper", "Wild Card", "Willow", "Wizard", "Wombat", "Yo-Yo", "Zebra", "Zephyr",
    "Zest", "Zigzag",
});
// clang-format on

bool IsAllowedInName(char c) {
  // The ranges are spelled out so that the locale has no say, as it would with std::isalnum. Names
  // are tested byte by byte, and the bytes of a letter outside ASCII match nothing here: "Zoë" is
  // refused because of the two bytes of its last letter. The blank is the first character of the
  // list below; tabs and line breaks are not in it.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view(" _-.$").find(c) != std::string_view::npos;
}

}  // namespace

// The test for an empty name is needed because all_of is true for an empty range.
bool MatchesNameRule(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, IsAllowedInName);
}

// Three blanks match the rule but trim to nothing, so they are refused here. Trimming serves the
// test alone: " Ann " is valid, and the caller still holds it with its blanks.
bool IsValidName(std::string_view name) { return MatchesNameRule(name) && !Trim(name).empty(); }

// The span points at a constant array of string literals, so it stays valid for the whole run and
// the caller has nothing to copy or free.
std::span<const std::string_view> Nicknames() { return Names; }

// The upper bound of Int is exclusive, which keeps the number to three digits. With the nickname
// "Red Fox", the separator "_" and the number 457 the result is "Red Fox_457". The separator has
// to be empty or made of permitted characters for the name to match the rule; "#" would break it.
// Nothing here makes the name unique, so two calls may return the same one.
std::string SuggestName(RandomSource& random, std::string_view separator) {
  // Drawn in a statement of its own, ahead of the number, so the order of the two draws is fixed
  // and a repeatable source gives the same name again.
  const std::string_view nickname = random.Pick(Names);
  return fmt::format("{}{}{}", nickname, separator, random.Int(101, 1000));
}

}  // namespace core
