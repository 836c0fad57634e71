// The layout rule at the screens' usual scalings, and the new layout after a change of
// scaling: every component told, the form before what it holds.
#include "ui/scaling.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/display.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/recording_peer.h"

namespace ui {
namespace {

TEST(Scaling, LengthsAndPlacesAtTheUsualScalings) {
    struct Case {
        int dpi;
        // The expected pixels for the matching entries of designs. At 144 dpi, 1 unit is 1.5 and
        // -5 is -7.5, so these halves round to 2 and -8.
        int lengths[6];  // of 1, 13, 33, 81, 271 and -5 design units
        PixelBounds label;
    };
    // Halves round away from zero, as the system rounds.
    const Case cases[] = {
        {96, {1, 13, 33, 81, 271, -5}, {8, 120, 198, 133}},
        {120, {1, 16, 41, 101, 339, -6}, {10, 150, 248, 166}},
        {144, {2, 20, 50, 122, 407, -8}, {12, 180, 297, 200}},
        {192, {2, 26, 66, 162, 542, -10}, {16, 240, 396, 266}},
    };
    const int designs[] = {1, 13, 33, 81, 271, -5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(scaledLength(designs[i], c.dpi), c.lengths[i]) << designs[i];
            // Back to design units within half a unit.
            EXPECT_NEAR(designLength(scaledLength(designs[i], c.dpi), c.dpi), designs[i], 1);
        }
        // The label's right and bottom are its scaled corner plus its scaled size. At 120 dpi, 8
        // and 238 give 248, and 150 and 16 give 166.
        EXPECT_EQ(scaledBounds(8, 120, 190, 13, c.dpi), c.label);
    }
}

// Peers are attached in the order of named, with the second form before the edit. Yet each form
// must be followed by its own controls before the next form comes, so the order comes from
// rescale's walk and not from the order of attachment.
TEST(Scaling, ANewScalingReachesEveryPeerOnceTheFormBeforeItsControls) {
    headless::HeadlessBackend backend;
    TApplication application(backend);
    TForm form(application);
    TForm second(application);
    TEdit edit(&form);
    TLabel label(&form);
    TLabel other(&second);
    // Filled by the peers in the order in which they are told of the new scaling.
    std::vector<std::string> order;
    const std::vector<std::pair<TComponent*, const char*>> named = {{&application, "application"},
                                                                    {&form, "form"},
                                                                    {&second, "second form"},
                                                                    {&edit, "edit"},
                                                                    {&label, "label"},
                                                                    {&other, "other label"}};
    for (const auto& [component, name] : named) {
        auto peer = std::make_unique<headless::RecordingPeer>();
        // Only Scale is recorded, so any other property a peer is told of leaves order untouched.
        peer->onChanged = [&order, name = std::string(name)](Property property) {
            if (property == Property::Scale) order.push_back(name);
        };
        component->setPeer(std::move(peer));
    }

    application.rescale();

    EXPECT_EQ(order, (std::vector<std::string>{"application", "form", "edit", "label",
                                               "second form", "other label"}));
}

}  // namespace
}  // namespace ui
