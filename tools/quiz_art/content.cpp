/*
 * Builds the whole quiz catalogue in memory and hands it back by value. Categories() appends
 * twenty categories in resource index order, so a category's position in the list equals its index
 * from 0 to 19. Two local helpers cover the common cases: Logos pairs names with a badge family
 * and optional symbols, and Emojis pairs each name with its code point and the category with a
 * backdrop colour. Currencies and flags fill the entries' sign field through small lambdas run on
 * the spot. Nothing is drawn here; the painter later reads kind first and then the fields that
 * kind uses.
 */
#include "content.h"

namespace quizart {

namespace {

// Invented names only: none is a maker, club, shop or product that exists.
Category Logos(int index, const char* enumName, const char* display, Family family,
               std::vector<const char*> names, std::vector<char32_t> symbols = {}) {
  // An empty symbols list leaves every entry's emoji at zero, which the badge painter reads as "no
  // symbol". The backdrop field also keeps its zero default, since badges take their colours from
  // the painter's own palette.
  Category c;
  c.resourceIndex = index;
  c.enumName = enumName;
  c.displayName = display;
  c.kind = Kind::Logo;
  c.family = family;
  for (size_t i = 0; i < names.size(); ++i) {
    Entry e;
    e.answer = names[i];
    // Names and symbols are matched by position, so inserting a name without a symbol at the same
    // place shifts all later pairs. A list shorter than the names wraps round: with three symbols,
    // the name at position 4 gets the symbol at position 1.
    if (!symbols.empty()) e.emoji = symbols[i % symbols.size()];
    // The order of the names is the level order, and the entry's position also steers colour and
    // outline in the painter. Moving a name therefore changes how its picture looks.
    c.entries.push_back(e);
  }
  return c;
}

// The backdrop is a packed 0xRRGGBB value shared by the whole category; the painter varies its
// lightness from level to level. Every item carries its own code point, so there is no wrapping as
// in Logos.
Category Emojis(int index, const char* enumName, const char* display, unsigned backdrop,
                std::vector<std::pair<const char*, char32_t>> items) {
  Category c;
  c.resourceIndex = index;
  c.enumName = enumName;
  c.displayName = display;
  c.kind = Kind::Emoji;
  c.backdrop = backdrop;
  // The braces fill Entry in declaration order: answer, emoji, sign. Reordering the fields of
  // Entry would break this line and the two lambdas below.
  for (auto& [name, cp] : items) c.entries.push_back({name, cp, ""});
  return c;
}

}  // namespace

// Each call builds a fresh list, so a caller may change its copy freely. Keep the indices
// consecutive and in step with the order of the calls when adding a category.
std::vector<Category> Categories() {
  std::vector<Category> all;

  // No symbols are passed, because car badges show only an initial. All twenty names are single
  // words, so asking for one or two initials gives the same letter.
  all.push_back(Logos(0, "Auto", "Cars", Family::Cars,
                      {"Vantrel", "Rillo", "Kestrane", "Moravo", "Zenvik", "Calden", "Orvane", "Tashiro", "Brevik",
                       "Solvane", "Quenda", "Lumero", "Halvik", "Dorrin", "Ambrin", "Torsa", "Nivara", "Pelkon",
                       "Grisdal", "Ostrel"}));

  // Club badges print the first letters of the first two words, so those pairs should stay
  // different within the list. "Varesko FC" gives VF and "Fennhurst City" gives FC; no two names
  // here share a pair.
  all.push_back(Logos(1, "FootballClub", "Football clubs", Family::Football,
                      {"Kelmora United", "Dunbrook Athletic", "Varesko FC", "Brinmouth City", "Oakhallow Rangers",
                       "Stellwick Town", "Porvale Wanderers", "Tarnholm FC", "Greyford Albion", "Lindquay Rovers",
                       "Mirrowdale FC", "Castrova Sporting", "Elmsbury Town", "Quarrick United", "Fennhurst City",
                       "Rodovan FC", "Thistlegate Athletic", "Vorland Rovers", "Ambervale United", "Holtcombe FC"}));

  // Footwear badges show one initial under an abstract mark. "Marlowe Step" therefore shows just
  // M.
  all.push_back(Logos(2, "Footwear", "Footwear", Family::Footwear,
                      {"Strideo", "Pavana", "Klimbo", "Ruvelle", "Tredwick", "Soleva", "Hopsa", "Brisko", "Lunatto",
                       "Gravvo", "Peddle", "Marlowe Step", "Zuvello", "Trampo", "Kickwell", "Oblo", "Sandrin", "Velko",
                       "Dashmore", "Ferrow"}));

  // The symbol list has one entry for each of the twenty names, in the same order: the speech
  // balloon belongs to "Chatterloo" and the camera to "Snapnest". The app badge draws its emoji
  // without testing for zero, so this category can't do without symbols.
  all.push_back(Logos(3, "App", "Apps", Family::Apps,
                      {"Chatterloo", "Snapnest", "Tunewhirl", "Mapsy", "Notarix", "Pixory", "Budgetto", "Stepwisp",
                       "Cookbit", "Skytrekko", "Wordwhirl", "Zapnote", "Pocketsun", "Dreamlog", "Cartwhirl",
                       "Taxoo", "Fotowhisk", "Weathero", "Quizzly", "Moodmint"},
                      {U'\U0001F4AC', U'\U0001F4F7', U'\U0001F3B5', U'\U0001F5FA', U'\U0001F4DD', U'\U0001F5BC',
                       U'\U0001F4B0', U'\U0001F45F', U'\U0001F373', U'\u2708', U'\U0001F5E3', U'\u26A1',
                       U'\u2600', U'\U0001F319', U'\U0001F6D2', U'\U0001F695', U'\U0001F3A8', U'\u2601',
                       U'\u2753', U'\U0001F642'}));

  // Symbols again follow the names one for one, from the hamburger for "Bunbury Bravo" to the
  // salad for "Greenbowlo". This family's badge also draws the emoji unconditionally.
  all.push_back(Logos(4, "FastFood", "Fast food", Family::FastFood,
                      {"Bunbury Bravo", "Crispetto", "Pizzarondo", "Dog Dash", "Tacorama", "Wrapwell", "Clucketty",
                       "Donutto", "Subsmith", "Kebabo", "Noodle Nook", "Sushimoro", "Frosty Pip", "Pretzelo",
                       "Flapjack Jo", "Waffly", "Popcorno", "Dumplo", "Shrimpy", "Greenbowlo"},
                      {U'\U0001F354', U'\U0001F35F', U'\U0001F355', U'\U0001F32D', U'\U0001F32E', U'\U0001F32F',
                       U'\U0001F357', U'\U0001F369', U'\U0001F96A', U'\U0001F959', U'\U0001F35C', U'\U0001F363',
                       U'\U0001F366', U'\U0001F968', U'\U0001F95E', U'\U0001F9C7', U'\U0001F37F', U'\U0001F95F',
                       U'\U0001F364', U'\U0001F957'}));

  // Some of these code points, such as the bubbles and the ginger root, are fairly recent
  // additions to Unicode. An emoji font without one of them makes that picture fail, because the
  // painter checks the glyph before it draws.
  all.push_back(Logos(5, "Drinks", "Drinks", Family::Drinks,
                      {"Fizzaro", "Limonella", "Kolvo", "Brisvale Tea", "Mangolo", "Bubblo", "Cherrimba", "Aquavel",
                       "Zesty Zap", "Orchard Bay", "Gingerly", "Mintoz", "Berrytop", "Coco Lune", "Pearlo",
                       "Sunsip", "Tropiko", "Frosko", "Rooibo", "Vimbara"},
                      {U'\U0001F964', U'\U0001F34B', U'\U0001F9CB', U'\U0001F375', U'\U0001F96D', U'\U0001FAE7',
                       U'\U0001F352', U'\U0001F4A7', U'\u26A1', U'\U0001F34A', U'\U0001FADA', U'\U0001F33F',
                       U'\U0001F353', U'\U0001F965', U'\U0001F350', U'\u2600', U'\U0001F34D', U'\u2744',
                       U'\U0001F343', U'\U0001F347'}));

  // Clothes badges are monograms. Spaces and ampersands both separate words there, so "Velour &
  // Vine" gives VV and "Quill & Co" gives QC.
  all.push_back(Logos(6, "Clothes", "Clothes", Family::Clothes,
                      {"Marovi", "Threadly", "Ellan Rose", "Kovak", "Velour & Vine", "Norrsk", "Bellamonte",
                       "Stitchwell", "Orla Finch", "Tavish", "Linnet", "Quill & Co", "Sorrento Knit", "Halden",
                       "Pippa Lane", "Brume", "Castello Moda", "Wrenfold", "Isolde", "Juniper Row"}));

  // Computer badges need no symbols: they combine an abstract mark, picked from the entry's
  // position, with the initial.
  all.push_back(Logos(7, "Computers", "Computers", Family::Computers,
                      {"Quantrel", "Bytefold", "Novacorra", "Lumetra", "Pixelva", "Cirrex", "Helixa", "Voltrane",
                       "Kernelo", "Zyphoria", "Datavia", "Orbitekka", "Sylicon", "Cubitta", "Maxwellon", "Trionix",
                       "Aerobit", "Logikon", "Fluxa", "Primecell"}));

  // Symbols may repeat within a list: the snowflake stands for four of these names, at positions
  // 0, 2, 9 and 13. Such badges are told apart by their initial and by the colour pair, which
  // differs for each of the twenty positions.
  all.push_back(Logos(8, "Appilances", "Appliances", Family::Appliances,
                      {"Kelvora", "Brewmax", "Frostel", "Washwell", "Heatly", "Blendo", "Toastino", "Vacuvo",
                       "Steamora", "Coolbrook", "Ovenza", "Dishly", "Whiskmo", "Chillon", "Irona", "Kettlo",
                       "Breezo", "Grillex", "Juicetta", "Humilo"},
                      {U'\u2744', U'\u2615', U'\u2744', U'\U0001F4A7', U'\U0001F525', U'\U0001F32A', U'\U0001F35E',
                       U'\U0001F9F9', U'\u2601', U'\u2744', U'\U0001F525', U'\U0001F37D', U'\U0001F95A',
                       U'\u2744', U'\U0001F455', U'\u2615', U'\U0001F343', U'\U0001F356', U'\U0001F34A',
                       U'\U0001F4A7'}));

  // The second string is the internal name, the third the one for display, and the two need not
  // agree: "Products" is shown as "Groceries". The family, not either name, selects the badge
  // style.
  all.push_back(Logos(9, "Products", "Groceries", Family::Groceries,
                      {"Dairyvale", "Chocomo", "Crumbly", "Tinbury", "Honeyhill", "Butterby", "Loafly", "Henhaven",
                       "Salto", "Ricela", "Nutkin", "Pastarella", "Morning Oats", "Juicy Jar", "Leafwell",
                       "Teapotty", "Croissa", "Cornfield Co", "Tomatino", "Cheddarton"},
                      {U'\U0001F95B', U'\U0001F36B', U'\U0001F36A', U'\U0001F96B', U'\U0001F36F', U'\U0001F9C8',
                       U'\U0001F35E', U'\U0001F95A', U'\U0001F9C2', U'\U0001F35A', U'\U0001F95C', U'\U0001F35D',
                       U'\U0001F963', U'\U0001F9C3', U'\U0001F96C', U'\U0001FAD6', U'\U0001F950', U'\U0001F33D',
                       U'\U0001F345', U'\U0001F9C0'}));

  // With three-word names only the first two words count, so "Kesh Valley Herons" is printed as KV
  // and "Maro Bay Meteors" as MB. The pairs are all different in this list too.
  all.push_back(Logos(10, "BasketballClubs", "Basketball clubs", Family::Basketball,
                      {"Corvale Lanterns", "Brimstad Otters", "Kesh Valley Herons", "Maro Bay Meteors",
                       "Tollan Comets", "Ivorbay Lynx", "Quarry Falcons", "Dunmere Foxes", "Sarnia Gliders",
                       "Velmont Stags", "Orlen Tides", "Harrowgate Owls", "Pinecrest Bison", "Rivet City Cranes",
                       "Solano Vipers", "Westmarch Yaks", "Crestfall Ravens", "Embergate Wolves", "Larkspur Orcas",
                       "Novaport Jaguars"}));

  // The lambda is called at once and its result appended. It exists because this category fills
  // the sign field, which neither helper can do.
  all.push_back([] {
    Category c;
    c.resourceIndex = 11;
    c.enumName = "Currency";
    c.displayName = "Currencies";
    c.kind = Kind::Currency;
    // Each sign is kept as a string, and the painter decodes it into code points and looks up
    // every one in the text font. A sign of several characters would thus work as well, provided
    // the font has them all.
    const std::pair<const char*, const char*> coins[] = {
        {"Euro", "\u20AC"},    {"Dollar", "$"},       {"Pound", "\u00A3"},  {"Yen", "\u00A5"},
        {"Rouble", "\u20BD"},  {"Rupee", "\u20B9"},   {"Won", "\u20A9"},    {"Lira", "\u20BA"},
        {"Hryvnia", "\u20B4"}, {"Shekel", "\u20AA"},  {"Dong", "\u20AB"},   {"Peso", "\u20B1"},
        {"Naira", "\u20A6"},   {"Tenge", "\u20B8"},   {"Franc", "\u20A3"},  {"Cedi", "\u20B5"},
        {"Peseta", "\u20A7"},   {"Tugrik", "\u20AE"},  {"Guarani", "\u20B2"}, {"Kip", "\u20AD"},
    };
    // The zero means no emoji; coins are drawn from the sign alone.
    for (auto& [name, sign] : coins) c.entries.push_back({name, 0, sign});
    return c;
  }());

  // Names must suit the emoji's actual drawing, since the picture is the only clue. The code
  // points here are single ones without a variation selector, and Entry has room for just one
  // char32_t, so joined or flag sequences can't be stored.
  all.push_back(Emojis(12, "Sights", "Sights", 0x5B8DEF,
                       {{"Statue of Liberty", U'\U0001F5FD'}, {"Tokyo Tower", U'\U0001F5FC'},
                        {"Mount Fuji", U'\U0001F5FB'},      {"Moai", U'\U0001F5FF'},
                        {"Castle", U'\U0001F3F0'},          {"Osaka Castle", U'\U0001F3EF'},
                        {"Torii Gate", U'\u26E9'},          {"Mosque", U'\U0001F54C'},
                        {"Hindu Temple", U'\U0001F6D5'},    {"Chapel", U'\u26EA'},
                        {"Parthenon", U'\U0001F3DB'},       {"Ferris Wheel", U'\U0001F3A1'},
                        {"Golden Gate", U'\U0001F309'},     {"Stadium", U'\U0001F3DF'},
                        {"Fountain", U'\u26F2'},            {"Volcano", U'\U0001F30B'},
                        {"Carousel", U'\U0001F3A0'},        {"Roller Coaster", U'\U0001F3A2'},
                        {"Circus Tent", U'\U0001F3AA'},     {"Desert Island", U'\U0001F3DD'}}));

  // The list holds 22 items where most others hold 20. Nothing here or in the painter depends on a
  // fixed count; the shades of the backdrop simply repeat every five entries.
  all.push_back(Emojis(13, "Animals", "Animals", 0x7CC576,
                       {{"Panda", U'\U0001F43C'},    {"Koala", U'\U0001F428'},    {"Zebra", U'\U0001F993'},
                        {"Giraffe", U'\U0001F992'},  {"Tiger", U'\U0001F405'},    {"Lion", U'\U0001F981'},
                        {"Elephant", U'\U0001F418'}, {"Kangaroo", U'\U0001F998'}, {"Camel", U'\U0001F42B'},
                        {"Hippo", U'\U0001F99B'},    {"Rhino", U'\U0001F98F'},    {"Gorilla", U'\U0001F98D'},
                        {"Penguin", U'\U0001F427'},  {"Flamingo", U'\U0001F9A9'}, {"Dolphin", U'\U0001F42C'},
                        {"Octopus", U'\U0001F419'},  {"Crocodile", U'\U0001F40A'}, {"Owl", U'\U0001F989'},
                        {"Parrot", U'\U0001F99C'},   {"Sloth", U'\U0001F9A5'},    {"Hedgehog", U'\U0001F994'},
                        {"Fox", U'\U0001F98A'}}));

  // Like the computer badges, these use marks and initials, and every third badge has a large
  // letter instead of a mark. "Hallo One" and "Memo Mobile" still show one letter each, H and M.
  all.push_back(Logos(14, "PhoneBrands", "Phone makers", Family::Phones,
                      {"Zelto", "Mobrisk", "Nexaro", "Callivo", "Ringlet", "Verrano", "Orphix", "Telvana", "Plumo",
                       "Kyvo", "Sonaro", "Dialix", "Hallo One", "Quarro", "Lumivox", "Toccari", "Pingwell", "Voxilo",
                       "Aurin", "Memo Mobile"}));

  all.push_back(Emojis(15, "Plants", "Plants", 0x9BD770,
                       {{"Cactus", U'\U0001F335'},   {"Rose", U'\U0001F339'},      {"Tulip", U'\U0001F337'},
                        {"Sunflower", U'\U0001F33B'}, {"Hibiscus", U'\U0001F33A'},  {"Sakura", U'\U0001F338'},
                        {"Palm", U'\U0001F334'},     {"Fir", U'\U0001F332'},       {"Maple", U'\U0001F341'},
                        {"Clover", U'\U0001F340'},   {"Lotus", U'\U0001FAB7'},     {"Hyacinth", U'\U0001FABB'},
                        {"Daisy", U'\U0001F33C'},    {"Seedling", U'\U0001F331'},  {"Basil", U'\U0001F33F'},
                        {"Wheat", U'\U0001F33E'},    {"Oak", U'\U0001F333'},       {"Bamboo", U'\U0001F38D'},
                        {"Ficus", U'\U0001FAB4'},    {"Chestnut", U'\U0001F330'}}));

  all.push_back(Emojis(16, "Transport", "Transport", 0xF2A65A,
                       {{"Bus", U'\U0001F68C'},        {"Taxi", U'\U0001F695'},       {"Tram", U'\U0001F68B'},
                        {"Locomotive", U'\U0001F682'}, {"Metro", U'\U0001F687'},      {"Ship", U'\U0001F6A2'},
                        {"Sailboat", U'\u26F5'},       {"Airplane", U'\u2708'},       {"Helicopter", U'\U0001F681'},
                        {"Rocket", U'\U0001F680'},     {"Bicycle", U'\U0001F6B2'},    {"Scooter", U'\U0001F6F4'},
                        {"Motorcycle", U'\U0001F3CD'}, {"Tractor", U'\U0001F69C'},    {"Truck", U'\U0001F69A'},
                        {"Ambulance", U'\U0001F691'},  {"Fire Engine", U'\U0001F692'}, {"Canoe", U'\U0001F6F6'},
                        {"Cable Car", U'\U0001F6A1'},  {"Speedboat", U'\U0001F6A4'}}));

  // Flags are drawn from shapes rather than taken from emoji, so the entry names a drawing recipe.
  all.push_back([] {
    Category c;
    c.resourceIndex = 17;
    c.enumName = "CountryFlags";
    c.displayName = "Country flags";
    c.kind = Kind::Flag;
    // Each string serves as both the answer and the recipe name, and the painter compares it
    // exactly, letter case included. A country added here needs a matching branch in Flag, or its
    // picture fails with a message.
    for (const char* country : {"France", "Italy", "Germany", "Russia", "Japan", "Ukraine", "Poland", "Netherlands",
                                "Belgium", "Austria", "Ireland", "Sweden", "Finland", "Norway", "Denmark",
                                "Switzerland", "Greece", "Bangladesh", "Canada", "Colombia", "Thailand", "Estonia",
                                "Hungary", "Nigeria"})
      c.entries.push_back({country, 0, country});
    return c;
  }());

  // Look-alikes need distinct code points as well as distinct names: "Apple" and "Green Apple" are
  // separate emoji, as are "Melon" and "Watermelon". The names must differ too, because each
  // answer is also its picture's resource name.
  all.push_back(Emojis(18, "Fruits", "Fruits", 0xF6C945,
                       {{"Apple", U'\U0001F34E'},     {"Banana", U'\U0001F34C'},     {"Cherry", U'\U0001F352'},
                        {"Grapes", U'\U0001F347'},    {"Lemon", U'\U0001F34B'},      {"Mango", U'\U0001F96D'},
                        {"Kiwi", U'\U0001F95D'},      {"Pineapple", U'\U0001F34D'},  {"Peach", U'\U0001F351'},
                        {"Pear", U'\U0001F350'},      {"Strawberry", U'\U0001F353'}, {"Watermelon", U'\U0001F349'},
                        {"Melon", U'\U0001F348'},     {"Tangerine", U'\U0001F34A'},  {"Coconut", U'\U0001F965'},
                        {"Blueberries", U'\U0001FAD0'}, {"Avocado", U'\U0001F951'},  {"Tomato", U'\U0001F345'},
                        {"Olive", U'\U0001FAD2'},     {"Green Apple", U'\U0001F34F'}}));

  // The badge prints two initials on a disc over the crossed sticks. All twenty pairs differ, for
  // example NG for "Norrbay Glaciers" and NW for "Northhelm Wolverines".
  all.push_back(Logos(19, "HockeyClubs", "Hockey clubs", Family::Hockey,
                      {"Frostvik Walruses", "Kaldera Bears", "Norrbay Glaciers", "Ostrevik Pike", "Taiga Lynx",
                       "Polar Ridge Elks", "Vintermark Hawks", "Icefjord Narwhals", "Belozar Mammoths",
                       "Snowden Badgers", "Arkhan Owls", "Larchmont Moose", "Tundra Ravens", "Glacier Point Seals",
                       "Northhelm Wolverines", "Yarvik Huskies", "Silverlake Otters", "Borealis Stags",
                       "Coldwater Eagles", "Frostgate Tigers"}));
  return all;
}

}  // namespace quizart
