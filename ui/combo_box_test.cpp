// The combo box's sorted list and its key events.
#include "ui/combo_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"

namespace ui {
namespace {

class ComboBox : public testing::Test {
protected:
    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
    TComboBox box{&form};
};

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

TEST_F(ComboBox, ReleasedKeysReachTheHandlerOnlyWhileTheBoxIsEnabled) {
    std::vector<TKey> released;
    box.OnKeyUp = [&](TObject* sender, TKey& key, TShiftState) {
        EXPECT_EQ(sender, &box);
        released.push_back(key);
    };
    box.userKeyUp(13);
    box.SetEnabled(false);
    box.userKeyUp(65);

    EXPECT_EQ(released, std::vector<TKey>{13});
}

}  // namespace
}  // namespace ui
