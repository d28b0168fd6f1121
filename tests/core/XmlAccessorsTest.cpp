// The typed attribute accessors of XmlElement: defaults, marks, strict values, order-keeping setters.
#include <gtest/gtest.h>

#include <string>

#include "core/Color.h"
#include "core/Float.h"
#include "core/Point.h"
#include "core/XmlDocumentRead.h"
#include "support/ParsedXml.h"

namespace {

using Document = ObjectSmartPointer<XmlDocumentRead>;
using testsupport::ParseDocument;

// The attribute names in order, without marking.
std::string Names(const WeakObjectSmartPointer<XmlElement>& e) {
  std::string names;
  for (WeakObjectSmartPointer<XmlAttribute> a = e->FirstAttributeUnmarked(); a != NULL; a = a->NextAttributeUnmarked()) {
    // An entry is name, "=", value and a closing space, so the attributes i='7' and s='x' give
    // "i=7 s=x " and an element without attributes gives an empty string.
    names += a->_name + "=" + a->_value + " ";
  }
  return names;
}

// A failed check arrives here as an exception because the catch scope is open while the callback
// runs; outside such a scope it would end the program. The result is the complete message, or an
// empty string when nothing failed. The callback is a plain function pointer, so a lambda passed
// here can capture nothing and must reach what it needs through the element.
std::string FailureOf(void (*run)(WeakObjectSmartPointer<XmlElement>), WeakObjectSmartPointer<XmlElement> e) {
  AssertionCatchScope scope;
  try {
    run(e);
  } catch (const AssertionFailedException& failure) {
    return failure.Message();
  }
  return std::string();
}

TEST(XmlAccessors, RequiredGettersParseAndMarkWhatTheyRead) {
  Document d = ParseDocument("<e s='text' i='-12' f='0.1' b='true' c='false'/>");
  WeakObjectSmartPointer<XmlElement> e = d->GetRoot();
  // The marks are cleared first, so that those found below can only come from the getters.
  e->ClearAllVisited();
  EXPECT_EQ(e->GetStringAttribute("s"), "text");
  EXPECT_EQ(e->GetIntAttribute("i"), -12);
  // The comparison is exact, without a tolerance: the text must give the very float that the
  // literal gives.
  EXPECT_EQ(e->GetFloatAttribute("f"), 0.1f);
  EXPECT_TRUE(e->GetBoolAttribute("b"));
  // At this point "c" is the one attribute still unread. Reading it completes the marks, although
  // its value is false: the mark records the reading, not the value.
  EXPECT_FALSE(e->IsAllVisited());
  EXPECT_FALSE(e->GetBoolAttribute("c"));
  EXPECT_TRUE(e->IsAllVisited());
}

TEST(XmlAccessors, DefaultsAreUsedOnlyForMissingAttributes) {
  Document d = ParseDocument("<e i='7' s='x' f='2.5' b='false'/>");
  WeakObjectSmartPointer<XmlElement> e = d->GetRoot();
  e->ClearAllVisited();
  // These four names do not exist, so each call must hand back its default. The two checks after
  // them show that asking neither adds an attribute nor marks one that is there.
  EXPECT_EQ(e->GetIntAttributeOrDef("missing", 5), 5);
  EXPECT_EQ(e->GetStringAttributeOrDef("missing", "d"), "d");
  EXPECT_EQ(e->GetFloatAttributeOrDef("missing", 1.5f), 1.5f);
  EXPECT_TRUE(e->GetBoolAttributeOrDef("missing", true));
  EXPECT_EQ(Names(e), "i=7 s=x f=2.5 b=false ");
  EXPECT_FALSE(e->FirstAttributeUnmarked()->_isVisited);
  // From here the attributes exist, and each default differs from the stored value, so a getter
  // that wrongly fell back would be seen: "i" gives 7 and not 5, "b" gives false and not true.
  EXPECT_EQ(e->GetIntAttributeOrDef("i", 5), 7);
  EXPECT_TRUE(e->FirstAttributeUnmarked()->_isVisited);
  EXPECT_EQ(e->GetStringAttributeOrDef("s", "d"), "x");
  EXPECT_EQ(e->GetFloatAttributeOrDef("f", 1.5f), 2.5f);
  EXPECT_FALSE(e->GetBoolAttributeOrDef("b", true));
  EXPECT_TRUE(e->IsAllVisited());
}

TEST(XmlAccessors, MalformedOrMissingValuesFailInsteadOfFallingBack) {
  // The names "b" and "B" are two attributes, as XML names distinguish case. There is a "y" but no
  // "x", which makes the point of the root incomplete, and the x of <far> lies two past the
  // largest coordinate allowed.
  Document d = ParseDocument("<e i='07' b='1' B='True' f='x' p='1' y='2' c='#12345'><far x='16777218' y='0'/></e>");
  WeakObjectSmartPointer<XmlElement> e = d->GetRoot();
  struct Case {
    const char* name;
    void (*run)(WeakObjectSmartPointer<XmlElement>);
    std::string text;  // the head of the report after its caption; the whole head unless it ends in ": "
  };
  // The document is read from memory, as the reports of a missing part say.
  const std::string inMemory = " not found (an element made in memory, read from no file)";
  const std::string notAnInt = "\"07\" is not an int: an int is written as an optional \"-\" and digits, without a "
                               "leading zero, a plus sign or blanks";
  const std::string notABool = " is not a bool: a bool is \"true\" or \"false\"";
  const Case cases[] = {
      {"int", [](WeakObjectSmartPointer<XmlElement> x) { x->GetIntAttribute("i"); }, notAnInt},
      {"int or def", [](WeakObjectSmartPointer<XmlElement> x) { x->GetIntAttributeOrDef("i", 1); }, notAnInt},
      {"bool digit", [](WeakObjectSmartPointer<XmlElement> x) { x->GetBoolAttribute("b"); }, "\"1\"" + notABool},
      {"bool case", [](WeakObjectSmartPointer<XmlElement> x) { x->GetBoolAttributeOrDef("B", true); },
       "\"True\"" + notABool},
      {"float", [](WeakObjectSmartPointer<XmlElement> x) { x->GetFloatAttribute("f"); }, "\"x\" is not a float: "},
      {"missing", [](WeakObjectSmartPointer<XmlElement> x) { x->GetStringAttribute("none"); },
       "Required attribute \"none\" of <e>" + inMemory},
      {"point without x", [](WeakObjectSmartPointer<XmlElement> x) { x->GetPoint(); },
       "Required attribute \"x\" of <e>" + inMemory},
      {"point beyond exact floats",
       [](WeakObjectSmartPointer<XmlElement> x) { x->GetFirstChildElement("far")->GetPoint(); },
       "The attribute \"x\" of <far> is \"16777218\": it must be between -16777216 and 16777216"},
      {"change missing", [](WeakObjectSmartPointer<XmlElement> x) { x->ChangeAttribute("none", "v"); },
       "Required attribute \"none\" to change of <e>" + inMemory},
      {"remove missing", [](WeakObjectSmartPointer<XmlElement> x) { x->RemoveAttribute("none"); },
       "Required attribute \"none\" to remove of <e>" + inMemory},
      {"colour", [](WeakObjectSmartPointer<XmlElement> x) { x->GetColorAttribute("c"); },
       "\"#12345\" is not a colour: a colour is \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal digits"},
      {"colour missing", [](WeakObjectSmartPointer<XmlElement> x) { x->GetColorAttribute("none"); },
       "Required attribute \"none\" of <e>" + inMemory},
  };
  for (const Case& c : cases) {
    std::string message = FailureOf(c.run, e);
    // The head of a report ends at its first blank line; after it comes the place of the check,
    // which would tie the test to positions in the sources.
    const std::string head = message.substr(0, message.find("\n\n"));
    // A text that ends in ": " is followed in the report by a reason that is not compared. The
    // subtraction needs a text of at least two characters.
    const bool partial = c.text.compare(c.text.size() - 2, 2, ": ") == 0;
    // The 7 is the length of "Error: ", which stands in the report before the case's text. A
    // partial case thus compares exactly the caption and its own text, and the others compare the
    // whole head.
    EXPECT_EQ(partial ? head.substr(0, c.text.size() + 7) : head, "Error: " + c.text) << c.name << ": " << message;
  }
  // The failing calls leave parts of the tree unread, and an unread part may not go with its tree.
  e->MarkAllVisited();
}

TEST(XmlAccessors, PointsTextsAndColours) {
  Document d =
      ParseDocument("<e x='3' y='-4' c='#FF8000' t='#10203040'><only>  </only><two>a<!--c--></two><el><x/></el>"
                    "<edge x='-16777216' y='16777216'/></e>");
  WeakObjectSmartPointer<XmlElement> e = d->GetRoot();
  Point p = e->GetPoint();
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, -4);
  // Both ends of the range belong to it.
  EXPECT_EQ(e->GetFirstChildElement("edge")->GetPoint(), Point(-16777216, 16777216));
  // The pairs of "#FF8000" are FF, 80 and 00, so 255, 128 and 0. With no fourth pair the colour is
  // opaque, alpha 255; "#10203040" below has one, and its 40 becomes the alpha.
  Color c = e->GetColorAttribute("c");
  EXPECT_EQ(c.red, 255);
  EXPECT_EQ(c.green, 128);
  EXPECT_EQ(c.blue, 0);
  EXPECT_EQ(c.alpha, 255);
  EXPECT_EQ(e->GetColorAttribute("t").alpha, 0x40);
  // A text of blanks alone counts as a text and comes back untrimmed.
  EXPECT_EQ(e->GetFirstChildElement("only")->GetText(), "  ");
  // The three refusals differ in what the element holds: <two> has a comment after its text, <el>
  // has an element in place of a text, and <x> holds nothing at all.
  std::string two = FailureOf([](WeakObjectSmartPointer<XmlElement> x) { x->GetFirstChildElement("two")->GetText(); }, e);
  EXPECT_EQ(two.substr(0, two.find("\n\n")), "Error: <two> must hold a text and nothing else") << two;
  std::string el = FailureOf([](WeakObjectSmartPointer<XmlElement> x) { x->GetFirstChildElement("el")->GetText(); }, e);
  EXPECT_EQ(el.substr(0, el.find("\n\n")), "Error: <el> must hold a text and nothing else") << el;
  // <x> is a child of <el>, so <el> is what the callback receives here.
  std::string none = FailureOf([](WeakObjectSmartPointer<XmlElement> x) { x->GetFirstChildElement("x")->GetText(); },
                               e->GetFirstChildElement("el"));
  EXPECT_EQ(none.substr(0, none.find("\n\n")), "Error: <x> must hold a text and nothing else") << none;
  e->MarkAllVisited();
}

// The ints are compared with the range, not their floats: one past it would round onto its end.
TEST(XmlAccessors, APointKeepsEachCoordinateWithinTheExactFloatsByItsInt) {
  struct Case {
    const char* x;
    const char* y;
    const char* refused;  // the attribute and its value as the report names them; null: read as given
  };
  // The end 16777216 is 2 to the power 24, and 16777217 as a float would round to it. Where both
  // coordinates are out of range, the report names x. The last two cases are the ends of a 32-bit
  // int: they still parse as ints, so it is the range that refuses them.
  const Case cases[] = {
      {"16777216", "-16777216", nullptr},
      {"-16777216", "16777216", nullptr},
      {"16777217", "0", "\"x\" of <position> is \"16777217\""},
      {"0", "-16777217", "\"y\" of <position> is \"-16777217\""},
      {"-16777217", "16777217", "\"x\" of <position> is \"-16777217\""},
      {"2147483647", "0", "\"x\" of <position> is \"2147483647\""},
      {"0", "-2147483648", "\"y\" of <position> is \"-2147483648\""},
  };
  for (const Case& c : cases) {
    // Each case gets its own document, with the root named as the reports expect it.
    Document d = ParseDocument(std::string("<position x='") + c.x + "' y='" + c.y + "'/>");
    WeakObjectSmartPointer<XmlElement> e = d->GetRoot();
    if (c.refused == nullptr) {
      EXPECT_EQ(e->GetPoint(), Point(std::stoi(c.x), std::stoi(c.y))) << c.x << " " << c.y;
    } else {
      const std::string message = FailureOf([](WeakObjectSmartPointer<XmlElement> x) { x->GetPoint(); }, e);
      EXPECT_EQ(message.substr(0, message.find("\n\n")),
                std::string("Error: The attribute ") + c.refused + ": it must be between -16777216 and 16777216")
          << c.x << " " << c.y;
    }
    // A refused point can leave attributes unread, so the tree is marked before it goes.
    e->MarkAllVisited();
  }
}

TEST(XmlAccessors, SettersKeepThePlaceOfAnExistingAttributeAndAppendNewOnes) {
  ObjectSmartPointer<XmlElement> e(new XmlElement("e"));
  e->SetStringAttribute("a", "1");
  e->SetIntAttribute("b", -5);
  e->SetBoolAttribute("c", true);
  e->SetFloatAttribute("d", 0.1f);
  // Setting "a" a second time must replace its value where it stands; were it appended, the list
  // below would end with it.
  e->SetStringAttribute("a", "2");
  EXPECT_EQ(Names(e), "a=2 b=-5 c=true d=" + Float::ToString(0.1f) + " ");
  EXPECT_EQ(e->GetFloatAttribute("d"), 0.1f);
  // 0x3DCCCCCD is the float nearest to 0.1. Comparing the bits shows that writing the value as
  // text and parsing it again loses nothing.
  EXPECT_EQ(Float::BitsOf(e->GetFloatAttribute("d")), 0x3DCCCCCDu);
  // The call returns the changed attribute itself, still in its place between "a" and "c".
  WeakObjectSmartPointer<XmlAttribute> changed = e->ChangeAttribute("b", "9");
  EXPECT_EQ(changed->GetValue(), "9");
  EXPECT_EQ(Names(e), "a=2 b=9 c=true d=" + Float::ToString(0.1f) + " ");
  // Removal hands the attribute to the caller in an owning pointer, so its name can still be read
  // after the element has let go of it.
  ObjectSmartPointer<XmlAttribute> removed = e->RemoveAttribute("c");
  EXPECT_EQ(removed->GetName(), "c");
  EXPECT_FALSE(e->HasAttribute("c"));
  e->MarkAllVisited();
}

}  // namespace
