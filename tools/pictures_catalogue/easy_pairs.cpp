// The easy list: bold posters, one big friend in the middle that turns into another — an egg
// that hatches, a frog that finds its crown — or wallpapers of small ones that all change at once.
#include <cmath>

#include "scenes.h"

namespace pics {

namespace {

// One side's background: the pattern and its two colours. The colours stay as hex text in the
// tables and are parsed each time a side is drawn.
struct Look {
  Backdrop backdrop;
  const char* a;
  const char* b;
};

// One row of the hero table, filled by position, so the field order must match the rows. The id
// also becomes part of the picture and tile names in the catalogue, so it must be unique and fit
// for a file name. Each emoji is a single code point, which rules out emoji made of a sequence.
struct Hero {
  const char* id;
  const char* en;
  const char* ru;
  char32_t first, second;
  Look firstLook, secondLook;
  char32_t companionFirst, companionSecond;
  // Zero means no extra, so most rows simply stop after the companions. The offsets are measured
  // from the hero's centre, with negative y upwards.
  char32_t extra = 0;  // drawn over the second hero (a crown, a hat)
  float extraDx = 0, extraDy = 0, extraSize = 0;
};

// Where the small companions sit around the hero: x, y, size, turn.
constexpr float kSlots[][4] = {{0.14f, 0.2f, 0.12f, -15.0f}, {0.86f, 0.26f, 0.11f, 12.0f}, {0.5f, 0.12f, 0.085f, 0.0f},
                               {0.12f, 1.5f, 0.12f, 10.0f},  {0.88f, 1.42f, 0.13f, -12.0f}, {0.32f, 1.67f, 0.1f, 0.0f},
                               {0.72f, 1.68f, 0.1f, 8.0f}};

// Shared by the spotlight, floor shadow, hero and extra, so they move together. The companion
// slots are fixed numbers placed around this spot and must be adjusted by hand if the hero moves
// or grows.
constexpr float kHeroX = 0.5f, kHeroY = 0.86f, kHeroSize = 0.66f;

// Paints one side from back to front: backdrop, spotlight, floor shadow, companions, sparkles,
// hero, extra. Later layers cover earlier ones, so the order of the calls is part of the picture.
// Both sides share the same layout, which makes the hero appear to change on the spot.
void DrawHero(Canvas& c, EmojiFont& f, const Hero& h, int side, uint32_t seed) {
  const Look& look = side == 0 ? h.firstLook : h.secondLook;
  // Adding the side gives the two backdrops different seeds, while the same pair and side get the
  // same seed on every run.
  Poster(c, look.backdrop, Hex(look.a), Hex(look.b), seed + static_cast<uint32_t>(side));
  Spotlight(c, kHeroX, kHeroY, 0.44f, Hex("#ffffff"), 0.55f);
  // A soft floor shadow grounds the hero.
  c.Shape(Ellipse(kHeroX, kHeroY + kHeroSize * 0.5f, kHeroSize * 0.36f, 0.03f), Around(kHeroX, kHeroY + kHeroSize * 0.5f, kHeroSize * 0.4f),
          Hex("#1a1030"), 0.12f);
  char32_t comp = side == 0 ? h.companionFirst : h.companionSecond;
  // The same companion emoji fills every slot; only its place, size and turn vary.
  for (const auto& s : kSlots) {
    EmojiStyle st;
    st.turn = s[3];
    st.shadow = 0.15f;
    DrawEmoji(c, f, comp, s[0], s[1], s[2], st);
  }
  // Only the second side sparkles, to mark the change. The seed is scaled so that the sparkles
  // don't reuse the backdrop's number: seed 1000 gives 3001 here and 1001 for the backdrop.
  if (side == 1) Sparkles(c, seed * 3u + 1u, 9, {0.08f, 0.35f, 0.92f, 1.35f}, Hex("#ffffff"), 0.016f);
  EmojiStyle hero;
  hero.shadow = 0.28f;
  DrawEmoji(c, f, side == 0 ? h.first : h.second, kHeroX, kHeroY, kHeroSize, hero);
  // Drawn last so that it lies over the hero. The frog's crown, at -0.3, is centred at y 0.56 on
  // its head; the magic hat, at +0.27, is centred at y 1.13 and hides the rabbit's lower part, so
  // the rabbit seems to rise out of it.
  if (side == 1 && h.extra) {
    EmojiStyle st;
    st.shadow = 0.2f;
    DrawEmoji(c, f, h.extra, kHeroX + h.extraDx, kHeroY + h.extraDy, h.extraSize, st);
  }
}

// Like a hero row, but without companions or an extra, since the one emoji fills the whole
// picture.
struct Wallpaper {
  const char* id;
  const char* en;
  const char* ru;
  char32_t first, second;
  Look firstLook, secondLook;
};

// Lays one emoji out in staggered rows over the backdrop. The grid doesn't depend on the side, so
// each small picture on the first side has its counterpart at exactly the same place on the
// second.
void DrawWallpaper(Canvas& c, EmojiFont& f, const Wallpaper& w, int side, uint32_t seed) {
  const Look& look = side == 0 ? w.firstLook : w.secondLook;
  Poster(c, look.backdrop, Hex(look.a), Hex(look.b), seed + static_cast<uint32_t>(side));
  // Spacing between emoji centres. At a size of 0.16, a column step of 0.25 leaves a gap of about
  // 0.09 between neighbours; raising the size without the steps would crowd them.
  const float dx = 0.25f, dy = 0.215f;
  int row = 0;
  // Rows are added until the canvas height is reached, so a taller canvas gets more rows, not
  // wider spacing.
  for (float y = 0.1f; y < c.H(); y += dy, ++row) {
    // Odd rows move left by half a column, giving a brick pattern.
    float off = row % 2 ? dx * 0.5f : 0.0f;
    // Even rows hold four emoji, at x 0.125, 0.375, 0.625 and 0.875. Odd rows hold five, from 0 to
    // 1, with the outer two cut by the picture's edges so the pattern seems to run on. The limit
    // of 1.1 lets the one at 1 in and stops before 1.125.
    for (float x = 0.125f - off; x < 1.1f; x += dx) {
      EmojiStyle st;
      st.turn = ((row + static_cast<int>(x * 8.0f)) % 2 ? 14.0f : -14.0f);
      st.shadow = 0.2f;
      DrawEmoji(c, f, side == 0 ? w.first : w.second, x, y, 0.16f, st);
    }
  }
}

// Row order matters: it sets the order of the list and each row's seed. Inserting or removing a
// row shifts the seeds of all rows after it, wallpapers included, and so may change the random
// details of their pictures. The Russian titles need this source to stay in UTF-8, because the
// JSON library rejects other encodings when it writes text.
const Hero kHeroes[] = {
    {"EggChick", "Egg and chick", "Яйцо и цыплёнок", 0x1F95A, 0x1F423, {Backdrop::Dots, "#ffe9a8", "#fff6d6"}, {Backdrop::Burst, "#ffd23f", "#ffe680"}, 0x1F33E, 0x1F425},
    {"Butterfly", "Caterpillar and butterfly", "Гусеница и бабочка", 0x1F41B, 0x1F98B, {Backdrop::Stripes, "#b8f0a0", "#d8f8c8"}, {Backdrop::Bokeh, "#ffb3d9", "#b3e0ff"}, 0x1F343, 0x1F338},
    {"Sunflower", "Sprout and sunflower", "Росток и подсолнух", 0x1F331, 0x1F33B, {Backdrop::Rings, "#c8f0d0", "#e0f8e6"}, {Backdrop::Burst, "#ffcf40", "#ffe48a"}, 0x1F4A7, 0x1F41D},
    {"UpsideDown", "Smile, turn around", "Улыбка наоборот", 0x1F642, 0x1F643, {Backdrop::Burst, "#7fd1ff", "#b3e5ff"}, {Backdrop::Burst, "#ff9ecf", "#ffc9e4"}, 0x2B50, 0x1F31F},
    {"WakeUp", "Good morning", "Доброе утро", 0x1F634, 0x1F929, {Backdrop::StarsField, "#1d2a6b", "#3a4aa0"}, {Backdrop::Burst, "#ffd23f", "#fff0a0"}, 0x1F319, 0x2600},
    {"MoonPhases", "New moon, full moon", "Новолуние и полнолуние", 0x1F311, 0x1F315, {Backdrop::StarsField, "#0d1440", "#26307a"}, {Backdrop::StarsField, "#1b2470", "#4a3a9a"}, 0x2728, 0x2B50},
    {"SunMoon", "Sun and moon", "Солнце и луна", 0x1F31E, 0x1F31D, {Backdrop::Burst, "#7fd1ff", "#a8e2ff"}, {Backdrop::StarsField, "#101a50", "#2d2a80"}, 0x2601, 0x2B50},
    {"Apples", "Green apple, red apple", "Зелёное и красное яблоко", 0x1F34F, 0x1F34E, {Backdrop::Checks, "#c8f0b0", "#e6f9d8"}, {Backdrop::Checks, "#ffc0c0", "#ffe0e0"}, 0x1F343, 0x2728},
    {"FrogPrince", "The frog prince", "Царевна-лягушка", 0x1F438, 0x1F438, {Backdrop::Waves, "#a8e6a0", "#d0f4cc"}, {Backdrop::Burst, "#ffd76a", "#fff0b8"}, 0x1F4A7, 0x2728, 0x1F451, 0.0f, -0.3f, 0.3f},
    {"KittenLion", "Kitten and lion", "Котёнок и лев", 0x1F431, 0x1F981, {Backdrop::Dots, "#ffd0e0", "#ffe6ef"}, {Backdrop::Burst, "#ffb84d", "#ffd699"}, 0x1F9F6, 0x1F334},
    {"ChickRooster", "Chick and rooster", "Цыплёнок и петух", 0x1F425, 0x1F413, {Backdrop::Confetti, "#fff3c4", "#ffffff"}, {Backdrop::Rings, "#ffcf9e", "#ffe6cc"}, 0x1F33E, 0x1F33D},
    {"UglyDuckling", "Duck and swan", "Утка и лебедь", 0x1F986, 0x1F9A2, {Backdrop::Waves, "#a0d8f0", "#cceefa"}, {Backdrop::Waves, "#c6d4ff", "#e6ecff"}, 0x1F4A7, 0x1F4AB},
    {"AcornOak", "Acorn and oak", "Жёлудь и дуб", 0x1F330, 0x1F333, {Backdrop::Stripes, "#f3d9b0", "#faecd6"}, {Backdrop::Bokeh, "#a8e6a0", "#d8f4b0"}, 0x1F342, 0x1F426},
    {"GiftTeddy", "A present and a teddy", "Подарок и мишка", 0x1F381, 0x1F9F8, {Backdrop::Hearts, "#ffd6e6", "#ffb3cf"}, {Backdrop::Confetti, "#fff0f6", "#ffffff"}, 0x1F380, 0x2764},
    {"IceFire", "Ice and fire", "Лёд и огонь", 0x1F9CA, 0x1F525, {Backdrop::Checks, "#c8e8ff", "#e6f4ff"}, {Backdrop::Burst, "#ff7a3d", "#ffb36b"}, 0x2744, 0x2728},
    {"CornPopcorn", "Corn and popcorn", "Кукуруза и попкорн", 0x1F33D, 0x1F37F, {Backdrop::Stripes, "#ffe27a", "#fff2c0"}, {Backdrop::Stripes, "#ff6b6b", "#fff0f0"}, 0x1F33E, 0x2B50},
    {"PotatoFries", "Potato and fries", "Картошка и картошка фри", 0x1F954, 0x1F35F, {Backdrop::Dots, "#e8cfa8", "#f6e8d2"}, {Backdrop::Burst, "#ff5a4a", "#ffc34d"}, 0x1F331, 0x1F9C2},
    {"FlowerBee", "Flower and bee", "Цветок и пчела", 0x1F33C, 0x1F41D, {Backdrop::Rings, "#fff1a8", "#fffbe0"}, {Backdrop::Dots, "#ffc94d", "#ffe08a"}, 0x1F343, 0x1F36F},
    {"RainbowAfterRain", "Rain and rainbow", "Дождь и радуга", 0x1F327, 0x1F308, {Backdrop::Stripes, "#a9bcd6", "#cbd8ea"}, {Backdrop::Burst, "#8fd3ff", "#c9ecff"}, 0x1F4A7, 0x2600},
    {"TropicalFish", "Little fish, bright fish", "Рыбка и тропическая рыбка", 0x1F41F, 0x1F420, {Backdrop::Waves, "#8ecbf5", "#c2e4fa"}, {Backdrop::Bokeh, "#4fd1c5", "#a0f0e0"}, 0x1F4A7, 0x1FAE7},
    {"TortoiseHare", "Tortoise and hare", "Черепаха и заяц", 0x1F422, 0x1F407, {Backdrop::Checks, "#c6ecb0", "#e4f7d8"}, {Backdrop::Burst, "#ffb36b", "#ffd9a8"}, 0x1F343, 0x1F955},
    {"PenguinFlamingo", "Penguin and flamingo", "Пингвин и фламинго", 0x1F427, 0x1F9A9, {Backdrop::Rings, "#cfe8ff", "#eaf4ff"}, {Backdrop::Waves, "#ffb3c8", "#ffd9e4"}, 0x2744, 0x1F334},
    {"BearPanda", "Bear and panda", "Медведь и панда", 0x1F43B, 0x1F43C, {Backdrop::Dots, "#f0d2a8", "#f9e8d0"}, {Backdrop::Dots, "#b8e6a0", "#dcf4cc"}, 0x1F36F, 0x1F33F},
    {"LizardDragon", "Lizard and dragon", "Ящерица и дракон", 0x1F98E, 0x1F409, {Backdrop::Stripes, "#c8eca0", "#e6f7d0"}, {Backdrop::Burst, "#b58aff", "#d9c4ff"}, 0x1F33F, 0x1F525},
    {"OctopusSquid", "Octopus and squid", "Осьминог и кальмар", 0x1F419, 0x1F991, {Backdrop::Bokeh, "#5ab8e8", "#a8dcf5"}, {Backdrop::Waves, "#3aa0d8", "#8ad0f0"}, 0x1FAE7, 0x1F41A},
    {"RocketSaucer", "Rocket and saucer", "Ракета и тарелка", 0x1F680, 0x1F6F8, {Backdrop::StarsField, "#141a5a", "#3a2a8a"}, {Backdrop::StarsField, "#2a0f5a", "#6a2a8a"}, 0x2B50, 0x1F47D},
    {"HouseCastle", "House and castle", "Домик и замок", 0x1F3E0, 0x1F3F0, {Backdrop::Stripes, "#bfe3ff", "#e0f1ff"}, {Backdrop::Burst, "#ffd76a", "#fff0b8"}, 0x1F333, 0x1F451},
    {"PumpkinGhost", "Pumpkin and ghost", "Тыква и привидение", 0x1F383, 0x1F47B, {Backdrop::Checks, "#ffc27a", "#ffe2bd"}, {Backdrop::StarsField, "#2a1a5a", "#5a3a9a"}, 0x1F342, 0x1F987},
    {"Laugh", "Straight face, big laugh", "Серьёзный и хохочущий", 0x1F610, 0x1F602, {Backdrop::Rings, "#d6dbe4", "#eceff4"}, {Backdrop::Burst, "#ffd23f", "#fff0a0"}, 0x2601, 0x1F389},
    {"Monkeys", "Monkey games", "Обезьянки", 0x1F648, 0x1F649, {Backdrop::Dots, "#ffd9a8", "#fff0dc"}, {Backdrop::Dots, "#c6ecb0", "#e4f7d8"}, 0x1F34C, 0x1F34C},
    {"LemonOrange", "Lemon and orange", "Лимон и апельсин", 0x1F34B, 0x1F34A, {Backdrop::Checks, "#fff2a0", "#fffae0"}, {Backdrop::Checks, "#ffcf9a", "#ffe9d2"}, 0x1F343, 0x1F343},
    {"StrawberryCake", "Strawberry and cake", "Клубника и пирожное", 0x1F353, 0x1F370, {Backdrop::Hearts, "#ffd0dc", "#ffb0c4"}, {Backdrop::Dots, "#fff0d6", "#ffe0b0"}, 0x1F33F, 0x1F353},
    {"CowMilk", "Cow and milk", "Корова и молоко", 0x1F404, 0x1F95B, {Backdrop::Checks, "#c6ecb0", "#ffffff"}, {Backdrop::Dots, "#bfe0ff", "#ffffff"}, 0x1F33C, 0x1F36A},
    {"CoconutPalm", "Coconut and palm", "Кокос и пальма", 0x1F965, 0x1F334, {Backdrop::Stripes, "#f7e0b0", "#fcefd4"}, {Backdrop::Waves, "#7fd8e8", "#c0eef5"}, 0x1F41A, 0x2600},
    {"SnowmanSpring", "Snowman and tulip", "Снеговик и тюльпан", 0x26C4, 0x1F337, {Backdrop::Dots, "#d6ecff", "#f0f8ff"}, {Backdrop::Bokeh, "#b8f0a0", "#ffd6e6"}, 0x2744, 0x1F98B},
    {"BalloonParty", "Balloon and party", "Шарик и праздник", 0x1F388, 0x1F389, {Backdrop::Stripes, "#ffd6e6", "#fff0f6"}, {Backdrop::Confetti, "#fff8e0", "#ffffff"}, 0x2601, 0x1F38A},
    {"DinoChicken", "Dinosaur and chicken", "Динозавр и курица", 0x1F996, 0x1F414, {Backdrop::Stripes, "#b8e0a0", "#daf0cc"}, {Backdrop::Checks, "#ffe6a8", "#fff4d6"}, 0x1F33F, 0x1F33E},
    {"MouseCheese", "Mouse and cheese", "Мышка и сыр", 0x1F42D, 0x1F9C0, {Backdrop::Dots, "#e6dcf5", "#f4effa"}, {Backdrop::Checks, "#ffe27a", "#fff2c0"}, 0x1F33E, 0x1F42D},
    {"PuppyBunny", "Puppy and bunny", "Щенок и зайчик", 0x1F436, 0x1F430, {Backdrop::Dots, "#bfe3ff", "#e0f1ff"}, {Backdrop::Hearts, "#ffd6e6", "#ffb3cf"}, 0x1F9B4, 0x1F955},
    {"FoxWolf", "Fox and wolf", "Лиса и волк", 0x1F98A, 0x1F43A, {Backdrop::Bokeh, "#ffb36b", "#ffe0b0"}, {Backdrop::StarsField, "#1a2460", "#3a4a9a"}, 0x1F342, 0x1F319},
    {"WhaleDolphin", "Whale and dolphin", "Кит и дельфин", 0x1F433, 0x1F42C, {Backdrop::Waves, "#7fc4f0", "#bfe2f8"}, {Backdrop::Waves, "#ffb38a", "#ffd9c4"}, 0x1F4A7, 0x2728},
    {"MagicHat", "The magic hat", "Волшебная шляпа", 0x1F3A9, 0x1F407, {Backdrop::StarsField, "#3a1a6a", "#6a3a9a"}, {Backdrop::Burst, "#ffd23f", "#fff0a0"}, 0x2728, 0x2728, 0x1F3A9, 0.0f, 0.27f, 0.42f},
};

// These follow the heroes in the list and continue their seeds, so a row added at the end here
// leaves the seeds of all existing pairs unchanged.
const Wallpaper kWallpapers[] = {
    {"Candy", "Lollipops and sweets", "Леденцы и конфеты", 0x1F36D, 0x1F36C, {Backdrop::Stripes, "#ffd6f0", "#fff0fa"}, {Backdrop::Dots, "#d6f0ff", "#f0faff"}},
    {"DonutsCupcakes", "Donuts and cupcakes", "Пончики и кексы", 0x1F369, 0x1F9C1, {Backdrop::Checks, "#ffe0c0", "#fff2e4"}, {Backdrop::Hearts, "#ffe0ec", "#ffc6dc"}},
    {"StarsMoons", "Stars and moons", "Звёзды и луны", 0x2B50, 0x1F319, {Backdrop::Bokeh, "#7fc4ff", "#c0e4ff"}, {Backdrop::StarsField, "#141a5a", "#3a2a8a"}},
    {"BlossomCherry", "Blossom and cherries", "Цветы и вишни", 0x1F338, 0x1F352, {Backdrop::Dots, "#e6f7d8", "#ffffff"}, {Backdrop::Checks, "#ffe0e0", "#ffffff"}},
    {"LadybugBee", "Ladybirds and bees", "Божьи коровки и пчёлы", 0x1F41E, 0x1F41D, {Backdrop::Rings, "#d0f0c0", "#ecf9e4"}, {Backdrop::Rings, "#fff0a0", "#fffbe0"}},
    {"MelonPineapple", "Watermelons and pineapples", "Арбузы и ананасы", 0x1F349, 0x1F34D, {Backdrop::Waves, "#ffd0d0", "#ffeaea"}, {Backdrop::Waves, "#fff0a0", "#fffbe0"}},
};

}  // namespace

// Builds the list without drawing anything: each entry carries a function that paints the
// requested side when called, with 0 for the first picture and 1 for the second.
std::vector<PairDef> EasyPairs() {
  std::vector<PairDef> out;
  // Counts up across both tables: the 42 heroes take 1000 to 1041 and the wallpapers go on from
  // 1042.
  uint32_t seed = 1000;
  for (const Hero& h : kHeroes) {
    // The stored function keeps a pointer to the table row. That stays valid after this function
    // returns because the tables last for the whole program; a pointer to a local copy would not.
    const Hero* hero = &h;
    // Each function captures its own copy of the number, since the counter moves on with every row
    // and is gone once the list is returned.
    uint32_t s = seed++;
    out.push_back({h.id, h.en, h.ru, [hero, s](Canvas& c, EmojiFont& f, int side) { DrawHero(c, f, *hero, side, s); }});
  }
  for (const Wallpaper& w : kWallpapers) {
    const Wallpaper* wall = &w;
    uint32_t s = seed++;
    out.push_back({w.id, w.en, w.ru, [wall, s](Canvas& c, EmojiFont& f, int side) { DrawWallpaper(c, f, *wall, side, s); }});
  }
  return out;
}

}  // namespace pics
