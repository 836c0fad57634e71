// The combo box's sorted list and its key events.
#include "ui/combo_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"

namespace ui {
namespace {

class ComboBox : public testing::Test {
protected:
    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
    TComboBox box{&form};
};

// Trace: beta and Gamma are added unsorted and Gamma is selected at 1; sorting keeps that order;
// alpha goes first, Delta before Gamma, and ALPHA after the equal alpha because the sort is
// stable, which leaves Gamma at 4.
TEST_F(ComboBox, ASortedBoxOrdersItemsIgnoringCaseAndKeepsTheSelectionOnItsText) {
    box.AddItem("beta");
    box.AddItem("Gamma");
    box.SetText("Gamma");
    box.SetSorted(true);
    box.AddItem("alpha");
    box.AddItem("Delta");
    box.AddItem("ALPHA");

    EXPECT_EQ(box.Items(), (std::vector<std::string>{"alpha", "ALPHA", "beta", "Delta", "Gamma"}));
    EXPECT_EQ(box.ItemIndex(), 4);
    EXPECT_EQ(box.Text(), "Gamma");
}

TEST_F(ComboBox, AnUnsortedBoxKeepsTheOrderItemsCameIn) {
    for (const char* item : {"b", "C", "a"}) box.AddItem(item);
    EXPECT_EQ(box.Items(), (std::vector<std::string>{"b", "C", "a"}));
}

// Each case selects its item before the batch is added, and the recording peer is attached only
// after that setup, so it counts just the batch: a single Items change and no OnChange, because
// the selection is moved by code.
TEST_F(ComboBox, ItemsAddedAtOnceKeepTheOrderAndSelectionInOneChangeAndFireNothing) {
    const std::vector<std::string> sorted{"alpha", "ALPHA", "Alpha", "beta",
                                          "Beta",  "Delta", "Gamma", "gamma"};
    const struct {
        TComboBoxStyle style;
        bool sorted;
        const char* selected;
        std::vector<std::string> items;
        int index;
    } cases[] = {
        {TComboBoxStyle::DropDown, true, "Gamma", sorted, 6},
        {TComboBoxStyle::DropDownList, true, "beta", sorted, 3},
        {TComboBoxStyle::DropDownList,
         false,
         "Gamma",
         {"beta", "Gamma", "alpha", "Delta", "ALPHA", "gamma", "Beta", "Alpha"},
         1},
    };
    for (const auto& c : cases) {
        TComboBox list{&form};
        list.SetStyle(c.style);
        list.SetSorted(c.sorted);
        for (const char* item : {"beta", "Gamma"}) list.AddItem(item);
        list.SetText(c.selected);
        int changes = 0;
        list.OnChange = [&](TObject*) { ++changes; };
        auto peer = std::make_unique<headless::RecordingPeer>();
        const headless::RecordingPeer& seen = *peer;
        list.setPeer(std::move(peer));

        list.AddItems({"alpha", "Delta", "ALPHA", "gamma", "Beta", "Alpha"});

        EXPECT_EQ(list.Items(), c.items) << c.selected;
        EXPECT_EQ(list.ItemIndex(), c.index) << c.selected;
        EXPECT_EQ(list.Text(), c.selected);
        EXPECT_EQ(std::count(seen.changes.begin(), seen.changes.end(), Property::Items), 1);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(ComboBox, ReleasedKeysReachTheHandlerOnlyWhileTheBoxIsEnabled) {
    std::vector<TKey> released;
    box.OnKeyUp = [&](TObject* sender, TKey& key, TShiftState) {
        EXPECT_EQ(sender, &box);
        released.push_back(key);
    };
    // Key 13 is delivered; once the box is disabled, the released key 65 is dropped before any
    // handler runs.
    box.userKeyUp(13);
    box.SetEnabled(false);
    box.userKeyUp(65);

    EXPECT_EQ(released, std::vector<TKey>{13});
}

}  // namespace
}  // namespace ui
