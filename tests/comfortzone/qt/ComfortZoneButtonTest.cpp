/*
 * Presses the Carta button of the comfort dialog and follows what comes of it: checks of the
 * dialog's entries, then the region dialog, then either a refusal or a request to the main window
 * to open the chart. The fixture connects the button after the base fixture has made the dialog,
 * and tests that replace the dialog have to connect it again. Answers are queued in prompts before
 * the press. The outcome is read from the comfort values, the prompts asked, the messages main
 * received and its title.
 */
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

#include "comfort/qt/ComfortDialogFixture.h"
#include "comfortzone/qt/ComfortZoneButton.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

const char* DialogTitle = "Termalis 1.5 - [Avaliação de conforto térmico]";
const char* ChartTitle = "Termalis 1.5 - [Zona de Conforto - PMV]";

// Looks through all messages since main was made, so it suits tests in which the chart is never
// asked for. Once a test has had an accepted case it stays true, and such a test has to compare
// counts instead.
bool Sent(const FakeMainWindow& main, int message) {
  for (int m : main.received()) {
    if (m == message) return true;
  }
  return false;
}

// Fills the region dialog and closes it with OK.
std::function<int(QDialog&)> EnterRegion(QString limit, QString pressure) {
  // Runs when the region dialog opens, so the texts are captured by value. The checks before
  // typing hold the opening state: an empty limit and 101 kPa, whatever was entered before.
  return [limit, pressure](QDialog& d) {
    EXPECT_EQ(d.objectName(), "REGIAO");
    EXPECT_EQ(d.windowTitle(), "Região de Conforto");
    auto* limitEdit = d.findChild<QLineEdit*>("edit2101");
    auto* pressureEdit = d.findChild<QLineEdit*>("edit2102");
    EXPECT_EQ(limitEdit->text(), "");
    EXPECT_EQ(pressureEdit->text(), "101");
    pressureEdit->clear();
    TypeInto(d, "edit2101", limit);
    TypeInto(d, "edit2102", pressure);
    return ClickButton(d, "button1");
  };
}

class ComfortZoneButtonTest : public ComfortDialogFixture {
public:
  void SetUp() override {
    // The base set-up comes first, because connectCarta dereferences the dialog.
    ComfortDialogFixture::SetUp();
    connectCarta();
  }
  // Carta of the dialog runs the comfort-zone button, as the main window sets it up.
  void connectCarta() { ConnectComfortZoneButton(*dialog, main.link(), comfort, prompts); }
  // Clothing 1 clo, office work, 0.1 m/s: entries the button accepts.
  void fillAcceptedEntries() {
    // Field 93 takes the clothing in clo, and 1 is stored as 0.155 m²·K/W. The radio button gives
    // the rate of 70 W/m², which shows in field 94 and can be overtyped there. 1313 is the air
    // velocity.
    type(93, "1");
    tick("radio1204");
    type(1313, "0.1");
  }
};

TEST_F(ComfortZoneButtonTest, AnAcceptedRegionIsKeptAndTheChartAskedFor) {
  fillAcceptedEntries();
  prompts.answerDialog(EnterRegion("0.5", "90"));
  press(97);
  EXPECT_DOUBLE_EQ(comfort.ComfortRegionPmvLimit, 0.5);
  EXPECT_DOUBLE_EQ(comfort.ComfortRegionPressure, 90);
  EXPECT_DOUBLE_EQ(comfort.AirVelocity, 0.1);
  EXPECT_DOUBLE_EQ(comfort.ClothingInsulation, 0.155);
  EXPECT_DOUBLE_EQ(comfort.MetabolicRate, 70);
  EXPECT_EQ(main.windowTitle(), ChartTitle);
  ASSERT_FALSE(main.received().empty());
  EXPECT_EQ(main.received().back(), UM_OPEN_COMFORT_ZONE_CHART);
  // The main window replaces the dialog: the dialog does not go by itself.
  EXPECT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());
}

// Regression: "0,5" typed as the PMV limit became "05", a limit of 5.
TEST_F(ComfortZoneButtonTest, ALimitTypedWithADecimalCommaIsTakenAsTyped) {
  // The entries are typed here rather than by fillAcceptedEntries, so that the velocity goes
  // through the decimal comma as well as the limit.
  type(93, "1");
  tick("radio1204");
  type(1313, "0,1");
  prompts.answerDialog(EnterRegion("0,5", "90"));
  press(97);
  EXPECT_DOUBLE_EQ(comfort.ComfortRegionPmvLimit, 0.5);
  EXPECT_DOUBLE_EQ(comfort.AirVelocity, 0.1);
  ASSERT_FALSE(main.received().empty());
  EXPECT_EQ(main.received().back(), UM_OPEN_COMFORT_ZONE_CHART);
}

TEST_F(ComfortZoneButtonTest, RefusalsBeforeTheRegionDialog) {
  struct Case {
    const char* name;
    std::function<void(ComfortZoneButtonTest&)> change;
    const char* refusal;
  };
  // Each change spoils one entry of an otherwise accepted set, so the message names the check that
  // failed. A rate of 0 counts as no activity chosen and has its own message, unlike 39 and 201,
  // which are out of range.
  const std::vector<Case> cases = {
      {"velocity 1.5", [](ComfortZoneButtonTest& t) { t.edit(1313)->clear(); t.type(1313, "1.5"); },
       "O valor da Velocidade do Ar deve estar entre 0 e 1 m/s"},
      // Regression: "0,,5" was read as 0, still air.
      {"velocity 0,,5", [](ComfortZoneButtonTest& t) { t.edit(1313)->clear(); t.type(1313, "0,,5"); },
       "O valor da Velocidade do Ar deve estar entre 0 e 1 m/s"},
      // 2.1 clo is 0.3255 m²·K/W: more than the chart takes, though Cálculo takes it.
      {"clothing 2.1 clo", [](ComfortZoneButtonTest& t) { t.edit(93)->clear(); t.type(93, "2.1"); },
       "Resistência Térmica das Roupas muito alta"},
      {"rate 39", [](ComfortZoneButtonTest& t) { t.edit(94)->clear(); t.type(94, "39"); },
       "Metabolismo fora da faixa"},
      {"rate 201", [](ComfortZoneButtonTest& t) { t.edit(94)->clear(); t.type(94, "201"); },
       "Metabolismo fora da faixa"},
      {"no activity", [](ComfortZoneButtonTest& t) { t.edit(94)->clear(); t.type(94, "0"); },
       "Especifique a Atividade"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new dialog on cleared values, so nothing typed in the case before carries
    // over. The button's connection went with the old dialog and is made again.
    delete dialog;
    comfort = {};
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    connectCarta();
    main.setChild(dialog);
    fillAcceptedEntries();
    c.change(*this);
    const std::size_t before = prompts.asked().size();
    prompts.answerMessage(MessageAnswer::Ok);
    press(97);
    // Exactly one prompt more, and it is the message: the region dialog was not opened after the
    // refusal.
    ASSERT_EQ(prompts.asked().size(), before + 1);
    const ScriptedPrompts::Asked& asked = prompts.asked().back();
    EXPECT_EQ(asked.kind, Kind::Message);
    EXPECT_EQ(asked.text, c.refusal);
    EXPECT_EQ(asked.caption, "Termalis");
    EXPECT_EQ(asked.icon, MessageIcon::Exclamation);
    EXPECT_EQ(asked.buttons, MessageButtons::Ok);
    EXPECT_FALSE(Sent(main, UM_OPEN_COMFORT_ZONE_CHART));
    EXPECT_EQ(main.windowTitle(), DialogTitle);
    EXPECT_TRUE(dialog->isVisible());
  }
}

TEST_F(ComfortZoneButtonTest, WithoutClothingTheQuestionDecides) {
  tick("radio1204");
  prompts.answerMessage(MessageAnswer::No);
  press(97);
  ASSERT_EQ(prompts.asked().size(), 1u);
  EXPECT_EQ(prompts.asked()[0].text, "Vestimentas não foram especificadas, Continuar?");
  EXPECT_EQ(prompts.asked()[0].buttons, MessageButtons::YesNo);

  prompts.answerMessage(MessageAnswer::Yes);
  prompts.answerDialog([](QDialog& d) { return ClickButton(d, "button2"); });  // Cancel
  press(97);
  // Counted over both presses: the question answered No, the question answered Yes, then the
  // region dialog at index 2. Cancelling that dialog sends nothing and leaves the title alone.
  ASSERT_EQ(prompts.asked().size(), 3u);
  EXPECT_EQ(prompts.asked()[2].kind, Kind::Dialog);
  EXPECT_EQ(prompts.asked()[2].text, "REGIAO");
  EXPECT_FALSE(Sent(main, UM_OPEN_COMFORT_ZONE_CHART));
  EXPECT_EQ(main.windowTitle(), DialogTitle);
}

TEST_F(ComfortZoneButtonTest, RegionLimitsAndRefusals) {
  struct Case {
    const char* limit;
    const char* pressure;
    const char* refusal;  // nullptr: accepted
  };
  const char* pmv = "PMV fora da faixa";
  const char* pressure = "A Pressão Atmosférica deve estar na faixa de 50 a 200 [kPa]";
  // Both ends of a range are accepted: 3 passes and 3.1 does not, 50 and 200 pass, 49 and 201 do
  // not. An empty pressure is refused although an empty limit is taken as 0. In "4" with "20" both
  // are out of range, and the limit's message is the one shown.
  const Case cases[] = {
      {"3", "101", nullptr}, {"3.1", "101", pmv}, {"", "101", nullptr},  // an empty limit is 0
      {"1", "50", nullptr},  {"1", "200", nullptr}, {"1", "49", pressure},
      {"1", "201", pressure}, {"1", "", pressure}, {"4", "20", pmv},  // the limit is checked first
      // Regression: texts that are not one number were read as 0 ("0,," an empty zone).
      {"0,,", "101", pmv},   {"1", "1,,", pressure}, {".", "101", pmv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.limit) + " / " + c.pressure);
    delete dialog;
    comfort = {};
    // An accepted case leaves the chart's title on the main window, so the title is set back
    // before the new dialog is made.
    main.setWindowTitle("Termalis 1.5");
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    connectCarta();
    main.setChild(dialog);
    fillAcceptedEntries();
    prompts.answerDialog(EnterRegion(c.limit, c.pressure));
    if (c.refusal != nullptr) prompts.answerMessage(MessageAnswer::Ok);
    // Messages from earlier cases stay in the list, so the last one may be an old request for the
    // chart. Only a list that has grown and ends with that request counts as opened.
    const std::size_t sentBefore = main.received().size();
    press(97);
    const bool opened = main.received().size() > sentBefore &&
                        main.received().back() == UM_OPEN_COMFORT_ZONE_CHART;
    if (c.refusal == nullptr) {
      EXPECT_TRUE(opened);
      EXPECT_EQ(main.windowTitle(), ChartTitle);
    } else {
      EXPECT_FALSE(opened);
      EXPECT_EQ(main.windowTitle(), DialogTitle);
      ASSERT_FALSE(prompts.messages().empty());
      EXPECT_EQ(prompts.messages().back().text, c.refusal);
      EXPECT_EQ(prompts.messages().back().caption, "Termalis");
      EXPECT_EQ(prompts.messages().back().icon, MessageIcon::Exclamation);
    }
  }
}

TEST_F(ComfortZoneButtonTest, RegionFieldsTakeThreeDigitsOrPoints) {
  fillAcceptedEntries();
  prompts.answerDialog([](QDialog& d) {
    // Letters and the minus sign are dropped and the field is full at three characters: "a0-.55"
    // keeps 0, the point and the first 5. In the same way "1x205" below becomes "120", without its
    // last digit.
    TypeInto(d, "edit2101", "a0-.55");
    EXPECT_EQ(d.findChild<QLineEdit*>("edit2101")->text(), "0.5");
    d.findChild<QLineEdit*>("edit2102")->clear();
    TypeInto(d, "edit2102", "1x205");
    EXPECT_EQ(d.findChild<QLineEdit*>("edit2102")->text(), "120");
    return ClickButton(d, "button2");
  });
  press(97);
}

}  // namespace
}  // namespace termalis::test
