#include "platform/scene/component_classes.h"

#include "platform/motion/particles.h"
#include "platform/ui/image.h"
#include "platform/ui/ray_fan.h"
#include "platform/ui/text.h"
#include "support/bare_run.h"

namespace platform {
namespace {

using Classes = support::BareRunTest;

// A class of its own that is one of the classes looked for.
class Photo : public Image {};

// Each component is told as the first of the classes that it is an object of, its bases counted, whether its
// class is met for the first time or again.
TEST_F(Classes, AreToldByTheFirstThatAComponentIsAnObjectOf) {
  const Ref<Node> node = Node::Create("Node");
  const std::vector<const Component*> components = {&*node->Add<Image>(), &*node->Add<RayFan>(),
                                                    &*node->Add<Particles>(), &*node->Add<Text>()};
  const Photo photo;
  ComponentClasses<Text, Image, Graphic> classes;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(classes.IndexOf(*components[0]), 1);
    EXPECT_EQ(classes.IndexOf(*components[1]), 2);
    EXPECT_EQ(classes.IndexOf(*components[2]), -1);
    EXPECT_EQ(classes.IndexOf(*components[3]), 0);
    EXPECT_EQ(classes.IndexOf(photo), 1);
  }
}

}  // namespace
}  // namespace platform
