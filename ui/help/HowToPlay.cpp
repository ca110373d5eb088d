/*
 * Holds the help book's topics and moves a reader through them, drawing through callbacks that may
 * be unset. The position is a topic index and a page index; Show, the tabs, the dots and
 * SetPageDelta change it, and InitView turns it into a page and its dots. The searches by block
 * group, id and item end in Show. Init loads the ids of items already explained and works out
 * which still wait, and ReadItemTutorialIfNotYet uses up that list, so a page that has opened by
 * itself does not do so again.
 */
#include "ui/help/HowToPlay.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "ui/theme/Icons.h"

namespace palomir {

namespace {

// A function-local static is created on first use, so no start-up order between source files
// matters.
HowToPlay*& Current()
{
    static HowToPlay* instance = nullptr;
    return instance;
}

// Blocks that illustrate pages; their ids are saved data and never change.
constexpr int GRASS = 11;
constexpr int STONE = 2;
constexpr int SNOW = 21;
constexpr int SNOW_LAYER = 22;
constexpr int ICE = 25;
constexpr int GLOW_LAMP = 131;
constexpr int TORCH = 135;
constexpr int PUSH_BUTTON = 251;
constexpr int SWITCH_BUTTON = 252;
constexpr int WIRE = 257;
constexpr int CHECKPOINT = 276;
constexpr int SIGN = 280;
constexpr int GIFT_BOX = 281;
constexpr int RELAY = 253;
constexpr int LAMP = 254;
constexpr int OAK_DOOR = 261;
constexpr int SLIDE_FLOOR = 269;
constexpr int FORCE_FLOOR = 270;
constexpr int BOOSTER_FLOOR = 271;
constexpr int STOP_FLOOR = 272;
constexpr int NO_JUMP_FLOOR = 273;
constexpr int SPAWN_PAD = 279;
constexpr int HINT_FLOOR = 283;
constexpr int PIANO = 287;
constexpr int GUITAR = 288;
constexpr int VIOLIN = 289;
constexpr int FLUTE = 290;
constexpr int TRUMPET = 291;
constexpr int DRUM = 292;
// Items that are not blocks use negative ids, as saved data too.
constexpr int OAK_DOOR_ITEM = -3501;
constexpr int LADDER = 194;

// Reads a comma-separated list of whole numbers: "11,2" gives 11 and 2. One bad part drops the
// whole list, so the caller gets either every id or none.
std::vector<int> ParseIds(const std::string& text)
{
    std::vector<int> ids;
    size_t start = 0;
    // The start may equal the length: for "" or the end of "11," an empty part is read, std::stoi
    // throws on it and the result is empty.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        try {
            size_t used = 0;
            const int id = std::stoi(part, &used);
            // std::stoi stops at the first character it cannot use, so "2x" would pass as 2
            // without this check.
            if (used != part.size()) {
                return {};
            }
            ids.push_back(id);
        } catch (const std::exception&) {
            return {}; // a damaged list counts as empty
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return ids;
}

} // namespace

HowToPlay* HowToPlay::Instance()
{
    return Current();
}

// The order of the topics carries meaning: when they fill the book, Open shows the first one, and
// a search takes the first match, so BlockGroup::None finds "controls" and not "weather". The
// lower-case keys are what OpenSpecificPageWithId compares, so changing one breaks callers that
// use the old key, while display names are free to change.
std::vector<HowToPlayData> HowToPlay::DefaultTopics()
{
    // A page starts with the id of the item it explains, or 0 for none, then the id of the block
    // that pictures it, or -1 where an icon symbol does. No item id stands on two pages, which
    // lets ReadItemTutorialIfNotYet remove a single entry.
    return {
        {"controls",
         "Controls",
         {
             {0, -1, Icons::RUN, "Move around",
              "Drag the stick at the bottom left, or use W A S D. Drag anywhere else, or hold "
              "the right mouse button, to look around."},
             {0, -1, Icons::FLY, "Jump, run and fly",
              "Tap the green arrow or press Space to jump. The switches on the right sprint (X), "
              "fly (G) and ride (H); while flying, hold Space to rise and Shift to sink."},
             {0, LADDER, "", "Climb and swim",
              "Walk into a ladder to climb it. In water, hold the up arrow to swim up."},
             {0, -1, Icons::VIEW, "Views and keys",
              "The eye button (V) switches between your own eyes and a view from behind. E opens "
              "the inventory, M the map, and 1 to 8 choose a hotbar slot."},
         },
         BlockGroup::None},
        {"building",
         "Building",
         {
             {0, GRASS, "", "Place a block",
              "Choose a block in the hotbar, then tap where it should go. It sticks to the face "
              "you tap, turned toward you."},
             {0, STONE, "", "Break a block",
              "Hold your finger or the mouse on a block until the ring is full and the cracks "
              "split it."},
             {0, -1, Icons::INVENTORY, "Your inventory",
              "Every block has a count. When one runs out you can refill it; blocks also refill "
              "by themselves four times a day."},
         },
         BlockGroup::Base1},
        {"logic",
         "Logic",
         {
             {PUSH_BUTTON, PUSH_BUTTON, "", "Push buttons",
              "Tap a push button to send a short pulse through the blocks it touches: a door "
              "opens or a lamp lights, and changes back a moment later."},
             {SWITCH_BUTTON, SWITCH_BUTTON, "", "Switches",
              "A switch sends one signal each time you tap it. A lamp or door beside it changes "
              "and stays that way until the next tap."},
             {WIRE, WIRE, "", "Wires",
              "Wires pass a signal on to every block they touch, so a row of them carries it "
              "far. Tap a wire to make it wait 1, 2 or 3 beats first; its stripes show how long."},
             {RELAY, RELAY, "", "One-way relays",
              "A relay passes a signal only out of its back, the side away from you when you "
              "placed it, so signals cannot run back the way they came."},
             {LAMP, LAMP, "", "Signal lamps",
              "A signal switches a lamp on and the next one off again. You can also tap it to "
              "switch it by hand."},
             {OAK_DOOR_ITEM, OAK_DOOR, "", "Doors",
              "A door needs two blocks of room. Tap it to open or close it, or open it from "
              "afar with a button and wires."},
             {SLIDE_FLOOR, SLIDE_FLOOR, "", "Slide floors",
              "On a slide floor you keep gliding wherever you were pushed, as on ice."},
             {FORCE_FLOOR, FORCE_FLOOR, "", "Force floors",
              "A force floor carries you along its arrow, faster the longer you stay on it."},
             {BOOSTER_FLOOR, BOOSTER_FLOOR, "", "Booster floors",
              "A booster floor throws you hard along its arrow, whatever you were doing."},
             {STOP_FLOOR, STOP_FLOOR, "", "Stop floors",
              "A stop floor ends every slide and push at once: put one where a ride should end."},
             {NO_JUMP_FLOOR, NO_JUMP_FLOOR, "", "No-jump floors",
              "Nobody can jump from a no-jump floor. Good for courses without shortcuts."},
             {SPAWN_PAD, SPAWN_PAD, "", "Spawn pads",
              "Step on a spawn pad, tap it, or send it a signal, and you are back at the world's "
              "start. Worlds that anyone may change switch them off."},
             {CHECKPOINT, CHECKPOINT, "", "Checkpoints",
              "Step on a checkpoint and you come back there after a fall."},
         },
         BlockGroup::Logic},
        {"lights",
         "Lights",
         {
             {GLOW_LAMP, GLOW_LAMP, "", "Lamps",
              "Lamps glow in the dark and light the blocks around them."},
             {TORCH, TORCH, "", "Torches", "Put torches on the ground for a warm, small light."},
         },
         BlockGroup::Light},
        {"special",
         "Special",
         {
             {SIGN, SIGN, "", "Signs", "Tap a sign you placed to write on it."},
             {GIFT_BOX, GIFT_BOX, "", "Gift boxes",
              "Hide a gift box for your visitors; whoever opens it gets a reward."},
             {HINT_FLOOR, HINT_FLOOR, "", "Hint floors",
              "In a timed event world, stepping on a hint floor starts the wait for the next "
              "hint."},
         },
         BlockGroup::Special},
        {"sound",
         "Sound",
         {
             {PIANO, PIANO, "", "Music blocks",
              "Tap a music block to hear its note. A button or a signal plays it too and passes "
              "the signal straight on, so a row of them plays together; wires with a delay "
              "between them play a tune."},
             {GUITAR, GUITAR, "", "Guitar", "A plucked string that rings and fades."},
             {VIOLIN, VIOLIN, "", "Violin", "A bowed string that swells and sings."},
             {FLUTE, FLUTE, "", "Flute", "A soft, airy note."},
             {TRUMPET, TRUMPET, "", "Trumpet", "A bright, bold note."},
             {DRUM, DRUM, "", "Drum", "A tuned drum for the beat."},
         },
         BlockGroup::Sound},
        {"weather",
         "Weather",
         {
             {0, SNOW, "", "Snow",
              "In cold worlds snow falls now and then. It settles on the ground in thin layers "
              "that grow deeper while it snows."},
             {0, SNOW_LAYER, "", "Melting",
              "When the snow stops, the layers melt away again. Blocks you placed stay as they "
              "were."},
             {0, ICE, "", "Your world's weather",
              "As the owner you can choose the weather of your world in its rules: always clear, "
              "always snowing, or changing by itself."},
         },
         BlockGroup::None},
    };
}

void HowToPlay::OnCreate()
{
    Current() = this;
}

void HowToPlay::OnDestroy()
{
    // A newer instance may have taken the place by now; clearing it regardless would leave
    // Instance null while that one lives.
    if (Current() == this) {
        Current() = nullptr;
    }
}

// The topics must be in place before this runs, because the waiting ids are collected from them.
void HowToPlay::Init()
{
    Current() = this;
    readItemIdList = ParseIds(Prefs::GetString(READ_ITEM_ID_KEY));
    std::vector<int> waiting;
    for (const HowToPlayData& topic : howToPlayDataList) {
        for (const HowToPlayPage& page : topic.pages) {
            // An item waits when its page has a positive id that is not in the saved list. With
            // 251, 252 and 257 on pages and "252" saved, 251 and 257 wait.
            if (page.relatedItemId > 0 && std::find(readItemIdList.begin(), readItemIdList.end(),
                                                    page.relatedItemId) == readItemIdList.end()) {
                waiting.push_back(page.relatedItemId);
            }
        }
    }
    // ReadItemTutorialIfNotYet uses a binary search and needs ascending order, while the default
    // pages have 257 before 253.
    std::sort(waiting.begin(), waiting.end());
    // No list at all means nothing is left to explain, which gives that method its quick way out.
    stillWaitingToReadItemId = waiting.empty() ? std::nullopt : std::optional(waiting);
}

void HowToPlay::Show(int topic, int page)
{
    if (display) {
        display(true);
    }
    currentTopic = topic;
    currentPageIndex = page;
    InitView();
    if (showTabs) {
        std::vector<std::string> names;
        names.reserve(howToPlayDataList.size());
        for (const HowToPlayData& t : howToPlayDataList) {
            names.push_back(t.displayName);
        }
        showTabs(names, currentTopic);
    }
}

void HowToPlay::InitView()
{
    if (currentTopic < 0 || currentTopic >= static_cast<int>(howToPlayDataList.size())) {
        return;
    }
    const HowToPlayData& topic = howToPlayDataList[static_cast<size_t>(currentTopic)];
    // A page out of range leaves the old page on view, but the dots are still redrawn for the
    // topic.
    if (currentPageIndex >= 0 && currentPageIndex < static_cast<int>(topic.pages.size()) &&
        showPage) {
        showPage(topic.pages[static_cast<size_t>(currentPageIndex)]);
    }
    if (showDots) {
        showDots(static_cast<int>(topic.pages.size()), currentPageIndex);
    }
}

void HowToPlay::Open()
{
    if (!howToPlayDataList.empty()) {
        Show(0, 0);
    }
}

void HowToPlay::OpenSpecificPageRelatedToBlockGroup(BlockGroup group)
{
    for (size_t i = 0; i < howToPlayDataList.size(); ++i) {
        if (howToPlayDataList[i].relatedBlockGroup == group) {
            Show(static_cast<int>(i), 0);
            return;
        }
    }
}

void HowToPlay::OpenSpecificPageWithId(const std::string& id)
{
    for (size_t i = 0; i < howToPlayDataList.size(); ++i) {
        if (howToPlayDataList[i].dataKey == id) {
            Show(static_cast<int>(i), 0);
            return;
        }
    }
}

void HowToPlay::OpenSpecificPageRelatedToItem(int itemId)
{
    for (size_t i = 0; i < howToPlayDataList.size(); ++i) {
        const auto& pages = howToPlayDataList[i].pages;
        for (size_t p = 0; p < pages.size(); ++p) {
            // Pages without an item share the id 0, so a search for 0 opens the first of them.
            if (pages[p].relatedItemId == itemId) {
                Show(static_cast<int>(i), static_cast<int>(p));
                return;
            }
        }
    }
}

void HowToPlay::ReadItemTutorialIfNotYet(int itemId)
{
    if (!stillWaitingToReadItemId) {
        return;
    }
    std::vector<int>& waiting = *stillWaitingToReadItemId;
    // lower_bound gives the first id not below the one sought: in 131, 135, 251 a search for 200
    // lands on 251, hence the test for equality.
    const auto found = std::lower_bound(waiting.begin(), waiting.end(), itemId);
    if (found == waiting.end() || *found != itemId) {
        return;
    }
    waiting.erase(found);
    readItemIdList.push_back(itemId);
    std::string text;
    for (size_t i = 0; i < readItemIdList.size(); ++i) {
        // Commas go between ids and not after the last, since ParseIds would drop the whole list
        // over an empty part.
        text += (i > 0 ? "," : "") + std::to_string(readItemIdList[i]);
    }
    // The list is saved before the page opens, so the item stays read even if the game stops while
    // the page is on view.
    Prefs::SetString(READ_ITEM_ID_KEY, text);
    Prefs::Save();
    OpenSpecificPageRelatedToItem(itemId);
    if (waiting.empty()) {
        // This comes last because waiting refers to the vector inside the optional, which the
        // reset destroys.
        stillWaitingToReadItemId.reset();
    }
}

void HowToPlay::OnClickTab(int topic)
{
    if (topic < 0 || topic >= static_cast<int>(howToPlayDataList.size())) {
        return;
    }
    // A new tab starts at its first page, as the old index may not exist in a shorter topic. Show
    // is not used here, so the tab row is not rebuilt.
    currentTopic = topic;
    currentPageIndex = 0;
    InitView();
}

void HowToPlay::OnClickPageDot(int index)
{
    currentPageIndex = index;
    InitView();
}

void HowToPlay::SetPageDelta(int delta)
{
    if (currentTopic < 0 || currentTopic >= static_cast<int>(howToPlayDataList.size())) {
        return;
    }
    const int pages =
        static_cast<int>(howToPlayDataList[static_cast<size_t>(currentTopic)].pages.size());
    // Without pages the remainder below would divide by zero.
    if (pages == 0) {
        return;
    }
    // Adding the page count keeps the sum from going negative on a step back: with 4 pages, page 0
    // and -1 give (0 - 1 + 4) % 4 = 3, and page 3 and +1 give 0. From a valid page this holds for
    // a delta down to minus the page count.
    currentPageIndex = (currentPageIndex + delta + pages) % pages;
    InitView();
}

} // namespace palomir
