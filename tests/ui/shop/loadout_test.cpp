// The loadout: its shape when new, its slot keys both ways, its queries, and its one stored
// value, written in one process and read in another, mended when its shape is wrong.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/saved_data/base_profile.h"
#include "tests/fixtures/engine_fixture.h"
#include "ui/shop/loadout.h"
#include "ui/shop/player_store_profile.h"

namespace game {
namespace {

// The tests drive the loadout through PlayerStoreProfile: LoadLoadout reads the stored value or
// makes a new loadout, CurrentLoadout hands out the one to read or edit, and SaveLoadout writes it
// back. Which way a load went is seen from the log, where a new loadout leaves the "Cant find
// saved loadout" message. The store and the current loadout are static state, so each test loads
// before it reads and clears the log before it looks for a message a second time. The slot key and
// query tests need no store and work on Loadout alone.
class LoadoutStore : public fixtures::EngineTest {};

TEST_F(LoadoutStore, AnEmptyStoreGivesANewEmptyLoadoutWithEverySlotKey) {
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(log.ContainsSubstring("Cant find saved loadout. Creating new one."));
    const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    EXPECT_EQ(loadout.Skin.size(), 26u);
    EXPECT_TRUE(loadout.Weapons.empty());
    EXPECT_EQ(loadout.ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(loadout.PasiveSuperpowers, (std::vector<int>{0, 0, 0, 0, 0}));
    // An empty slot is a key with id 0, not a missing key, so code may look up any slot without
    // testing for it first.
    for (const auto& [key, id] : loadout.Skin) EXPECT_EQ(id, 0) << key;
    EXPECT_EQ(loadout.Skin.count("ExternalFootsID"), 1u);
    EXPECT_FALSE(BaseProfile::HasKey(PlayerStoreProfile::loadoutSavingKey)) << "not stored until saved";
}

TEST_F(LoadoutStore, SlotKeysReadBothWays) {
    // Every slot has its key, ExternalFoots included, and the key gives the slot back.
    for (const auto& [slot, key] : Loadout::SkinKeys()) {
        EXPECT_EQ(Loadout::KeyOf(slot), key);
        // The assertion ends the test here when the key is unknown; the next line would otherwise
        // dereference an empty optional.
        ASSERT_TRUE(Loadout::SlotOf(key).has_value()) << key;
        EXPECT_EQ(*Loadout::SlotOf(key), slot);
    }
    EXPECT_EQ(Loadout::KeyOf(SkinSlot::ExternalFoots), "ExternalFootsID");
    EXPECT_EQ(Loadout::KeyOf(SkinSlot::Thighs), "UpperLegsID");
    EXPECT_FALSE(Loadout::SlotOf("TailID").has_value());
    struct Case {
        std::string key;
        int slot;
    };
    // The whole rest of the key must be a number: "WeaponSlot12" gives 12, while "WeaponSlot2x"
    // gives -1 and not 2. -1 is the answer for a key that names no weapon slot.
    const std::vector<Case> weaponKeys = {{"WeaponSlot3", 3}, {"WeaponSlot12", 12}, {Loadout::KeyFromWeaponSlot(7), 7},
                                          {"WeaponSlot", -1}, {"WeaponSlot-1", -1}, {"WeaponSlot2x", -1},
                                          {"Slot3", -1}};
    for (const Case& c : weaponKeys) EXPECT_EQ(Loadout::WeaponSlotFromKey(c.key), c.slot) << c.key;
}

TEST_F(LoadoutStore, AnItemInTwoSlotsIsListedOnce) {
    Loadout loadout;
    loadout.Skin["HeadID"] = 3003;
    loadout.Skin["FaceID"] = 3003;
    loadout.Skin["BodyID"] = 3001;
    loadout.Weapons["WeaponSlot1"] = 1002;
    loadout.Weapons["WeaponSlot2"] = 0;
    const std::vector<int> ids = loadout.GetEquipedSkinIDs();
    // Only the ids 3003 and 3001 remain: the repeated 3003 counts once, the zeros of the other 23
    // skin slots are left out, and the weapon 1002 is not a skin.
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3003), 1);
    const std::vector<int> all = loadout.AllValues();
    // Here nothing is filtered: 26 skin values, zeros and the repeat included, plus 2 weapon
    // values make 28, so index 26 is the first weapon.
    EXPECT_EQ(all.size(), 28u);
    EXPECT_EQ(all[26], 1002) << "the skin values first, then the weapons'";
}

TEST_F(LoadoutStore, AClearedLoadoutStartsEmptyAgain) {
    PlayerStoreProfile::LoadLoadout();
    PlayerStoreProfile::CurrentLoadout().Skin["BodyID"] = 3001;
    PlayerStoreProfile::SaveLoadout();
    PlayerStoreProfile::LoadLoadout();
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.at("BodyID"), 3001);
    PlayerStoreProfile::ClearLoadout();
    // The first load of this test already logged the same message; without clearing, the check
    // below would pass on that old entry.
    log.Clear();
    PlayerStoreProfile::LoadLoadout();
    EXPECT_TRUE(log.ContainsSubstring("Cant find saved loadout. Creating new one."));
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Skin.at("BodyID"), 0);
}

// Stored values of the wrong shape: a value that is no loadout gives a new one; a loadout
// with missing, unknown or mis-sized parts is mended part by part, keeping what is good.
TEST_F(LoadoutStore, AStoredLoadoutOfTheWrongShapeIsMendedOrReplaced) {
    // The raw key lets the test put any text straight into PlayerPrefs, past the code that would
    // write a well-formed loadout.
    const std::string key = BaseProfile::StoredKey(PlayerStoreProfile::loadoutSavingKey);
    struct Case {
        const char* what;
        std::string text;
        int body;             // BodyID after loading
        size_t weapons;       // weapon keys after loading
        const char* warning;
    };
    // In the last case "Slot9" is dropped, leaving 1 weapon, "TailID" is dropped while BodyID
    // keeps 3001, the single active superpower is filled up to 3 entries and the six passive ones
    // are cut to 5.
    const std::vector<Case> cases = {
        {"not a loadout at all", "[1,2,3]", 0, 0, "Cant find saved loadout"},
        {"damaged text", "{\"$type\":\"Game.Shop.Loadout\",\"Skin\":{", 0, 0, "Cant find saved loadout"},
        {"parts wrong",
         "{\"$type\":\"Game.Shop.Loadout\",\"Weapons\":{\"WeaponSlot1\":1002,\"Slot9\":5},"
         "\"Skin\":{\"BodyID\":3001,\"TailID\":7},\"ActiveSuperpowers\":[4001],\"PasiveSuperpowers\":[1,2,3,4,5,6]}",
         3001, 1, "'TailID' names no slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        PlayerPrefs::SetString(key, c.text);
        PlayerStoreProfile::LoadLoadout();
        const Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
        EXPECT_TRUE(log.ContainsSubstring(c.warning));
        EXPECT_EQ(loadout.Skin.size(), 26u);
        EXPECT_EQ(loadout.Skin.at("BodyID"), c.body);
        EXPECT_EQ(loadout.Weapons.size(), c.weapons);
        EXPECT_EQ(loadout.ActiveSuperpowers.size(), 3u);
        EXPECT_EQ(loadout.PasiveSuperpowers.size(), 5u);
    }
    // This reads what the last case left loaded, so "parts wrong" must stay at the end of the
    // table.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().ActiveSuperpowers[0], 4001);
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons.at("WeaponSlot1"), 1002);
}

// The loadout is one stored value: a child process writes it to a store file and ends; this
// process opens the file and reads the same loadout.
TEST_F(LoadoutStore, ALoadoutWrittenInOneProcessIsReadInAnother) {
    // The process id in the name keeps test runs that go on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("loadout_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    // Closed before the fork, so the child does not inherit an open store; each process opens the
    // file for itself.
    PlayerPrefs::Close();

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A failed expectation in the child would not reach the parent's test result, so success
        // is gathered in ok and handed over as the exit status.
        bool ok = PlayerPrefs::OpenFile(file.string());
        PlayerStoreProfile::LoadLoadout();
        Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
        loadout.Skin["BodyID"] = 3001;
        loadout.Skin["ArmsID"] = 3001;
        loadout.Skin["ExternalFootsID"] = 3002;
        loadout.Weapons["WeaponSlot2"] = 1003;
        loadout.ActiveSuperpowers[1] = 4002;
        PlayerStoreProfile::SaveLoadout();
        ok = ok && PlayerPrefs::Save();
        PlayerPrefs::Close();
        // _exit skips the usual end-of-process work, the flushing of stdio buffers included, so
        // they are flushed by hand.
        std::fflush(nullptr);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waiting first makes sure the child has written and closed the file before it is opened here.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(PlayerPrefs::OpenFile(file.string()));
    PlayerStoreProfile::LoadLoadout();
    const Loadout& read = PlayerStoreProfile::CurrentLoadout();
    // The child logged into its own copy of the memory, so this looks only at the parent's load,
    // which must have found the stored value.
    EXPECT_FALSE(log.ContainsSubstring("Cant find saved loadout"));
    EXPECT_EQ(read.Skin.size(), 26u);
    EXPECT_EQ(read.Skin.at("BodyID"), 3001);
    EXPECT_EQ(read.Skin.at("ArmsID"), 3001);
    EXPECT_EQ(read.Skin.at("ExternalFootsID"), 3002);
    EXPECT_EQ(read.Weapons, (std::map<std::string, int>{{"WeaponSlot2", 1003}}));
    EXPECT_EQ(read.ActiveSuperpowers, (std::vector<int>{0, 4002, 0}));
    PlayerPrefs::Close();
    std::filesystem::remove(file);
    // Leaves an open store behind in place of the file, as the test itself closed the one it was
    // given.
    PlayerPrefs::OpenInMemory();
}

} // namespace
} // namespace game
