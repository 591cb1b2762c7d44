#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

#include "comfort/ComfortCalculation.h"
#include "comfort/qt/ComfortDialogFixture.h"

namespace termalis::test {
namespace {

using Kind = ScriptedPrompts::Asked::Kind;

class ComfortDialogTest : public ComfortDialogFixture {};

TEST_F(ComfortDialogTest, CreationSetsTheTitleAndStartsEmpty) {
  EXPECT_EQ(main.windowTitle(), "Termalis 1.5 - [Avaliação de conforto térmico]");
  EXPECT_EQ(dialog->parentWidget(), main.clientArea());
  EXPECT_EQ(dialog->pos(), QPoint(0, 0));
  // The 21 garments have consecutive numbers, so a loop finds them by name; streaming the number
  // tells which box failed.
  for (int id = 1101; id <= 1121; ++id) {
    auto* box = control<QCheckBox>("check" + QString::number(id));
    EXPECT_FALSE(box->isChecked()) << id;
  }
  EXPECT_EQ(control<QCheckBox>("check1109")->text(), "Camisa Curta");
  EXPECT_EQ(control<QRadioButton>("radio1205")->text(), "Atividade Leve, de Pé");
  EXPECT_EQ(control<QRadioButton>("radio1306")->text(), "T. Bulbo Úmido");
  for (int id : {93, 94, 1311, 1312, 1313, 1314, 1315, 1316}) EXPECT_TRUE(edit(id)->text().isEmpty()) << id;
  for (int id = 1201; id <= 1207; ++id) EXPECT_FALSE(control<QRadioButton>("radio" + QString::number(id))->isChecked());

  // Tab goes through the fields, the buttons, the lists, then the additions
  // below the frames.
  const std::pair<const char*, const char*> tabs[] = {
      {"edit93", "edit94"},       {"edit94", "edit1311"},     {"edit1313", "edit1314"},
      {"edit1316", "button98"},   {"button96", "check1101"},  {"check1121", "radio1201"},
      {"radio1207", "radio1305"}, {"radio1307", "viewResults"}, {"viewResults", "edit93"},
  };
  // The focus chain also links widgets that Tab passes over, so the walk goes on until one takes
  // TabFocus. The step comes before the test, so a widget is not returned as its own successor
  // unless it is the only stop in the ring.
  const auto nextTabStop = [](QWidget* w) {
    do w = w->nextInFocusChain();
    while ((w->focusPolicy() & Qt::TabFocus) == 0);
    return w;
  };
  // The pairs are the places where one group hands over to the next, plus two steps inside the
  // fields. The last pair leads from viewResults back to edit93 and so closes the ring.
  for (const auto& [from, to] : tabs) {
    EXPECT_EQ(nextTabStop(control(from))->objectName(), to) << from;
  }
}

// Regression: the dialog opened with no focus (the first keys were lost), Tab
// walked the 21 garments before the clothing field, and a humidity typed
// without its radio button gave "Entre com Pressão de Vapor, ...". Now an
// evaluation can be typed from the keyboard alone, as it opens.
TEST_F(ComfortDialogTest, AnEvaluationTypedFromTheKeyboardAlone) {
  // Without an active window QApplication::focusWidget() is null, and there would be nothing to
  // send the keys to.
  QApplication::setActiveWindow(&main);
  ASSERT_EQ(QApplication::focusWidget(), edit(93));
  // The focus widget is looked up again for every key, since a Tab has just moved it. The text so
  // lands wherever the dialog itself put the focus, and a wrong tab order shows up as wrong
  // values.
  const auto typeAndTab = [](const QString& text, int tabs) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    for (int k = 0; k < tabs; ++k) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  };
  typeAndTab("1", 1);        // clo
  typeAndTab("70", 1);       // W/m²
  typeAndTab("25", 1);       // air
  typeAndTab("25", 1);       // radiant
  // From 1313 the three Tabs go to 1314, 1315 and 1316. Passing the first two must not choose a
  // measure, as no character is typed there.
  typeAndTab("0,1", 3);      // velocity, then past two humidity fields
  typeAndTab("50", 1);       // relative humidity
  // No radio button was touched: typing 50 into the field chose its measure.
  EXPECT_TRUE(control<QRadioButton>("radio1307")->isChecked());
  ASSERT_EQ(QApplication::focusWidget(), control("button98"));
  std::map<int, QString> shown;
  // Queued before Space is pressed, since the results open and close inside that key click; the
  // map is filled by the time it returns.
  closeResultsWith("button1", &shown);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_EQ(shown[3012], "Um.Rel.");
  EXPECT_EQ(shown[3008], "50");
  EXPECT_EQ(shown[3007], "0.1");
  // The clothing was typed as 1 and comes back with one decimal, while the humidity above is shown
  // as typed.
  EXPECT_EQ(shown[3011], "1.0");
}

// Typing into another measure's field chooses that one and empties the others.
TEST_F(ComfortDialogTest, TypingAHumidityValueChoosesItsMeasure) {
  // Two measures are typed one after the other. The second has to move the choice from 1305 to
  // 1306 and empty 1314, yet keep its own text, so the emptying must not reach the field being
  // typed in.
  type(1314, "1500");
  EXPECT_TRUE(control<QRadioButton>("radio1305")->isChecked());
  type(1315, "20");
  EXPECT_TRUE(control<QRadioButton>("radio1306")->isChecked());
  EXPECT_EQ(edit(1314)->text(), "");
  EXPECT_EQ(edit(1315)->text(), "20");
}

// A character that a field does not take is dropped and the typing goes on; once the field is full
// the rest is lost. For 93, the keys 1a.2-345 lose the letter and the sign, and 1.234 fills the
// five places, so the 5 has no room.
TEST_F(ComfortDialogTest, FieldsTakeOnlyTheirCharactersAndLength) {
  struct Case {
    int id;
    const char* typed;
    const char* kept;
  } cases[] = {
      {93, "1a.2-345", "1.234"},  // 5 characters, "." and digits
      {94, "8x0-.55", "80.55"},
      {1311, "-2a5.5", "-25."},   // the temperatures take a sign, 4 characters
      {1312, "-1.0", "-1.0"},
      {1313, "-0.15", "0.15"},
      {1314, "2500.", "2500"},
      {1315, "1e8", "18"},
      {1316, "65%", "65"},
  };
  // Every case has a field of its own, so one dialog serves them all and nothing has to be cleared
  // between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    type(c.id, c.typed);
    EXPECT_EQ(edit(c.id)->text(), c.kept);
  }
}

TEST_F(ComfortDialogTest, FullEvaluationShowsTheResultsOfTheEntries) {
  fillValidEntries();
  EXPECT_EQ(edit(93)->text(), "0.619");
  // The field holds clo and the struct m²K/W, at 0.155 per clo: 0.619 gives 0.095945. The value
  // comes from the three decimals shown, not from the unrounded garment sum.
  EXPECT_DOUBLE_EQ(comfort.ClothingInsulation, 0.619 * 0.155);
  EXPECT_EQ(edit(94)->text(), "70");
  EXPECT_DOUBLE_EQ(comfort.MetabolicRate, 70);

  std::map<int, QString> shown;
  closeResultsWith("button1", &shown);  // OK: nothing is saved
  press(98);

  // The core's figures for 25 °C air and radiant, 50 % RH, 0.1 m/s, 70 W/m²
  // (1.2 met) and 0.619 clo: PMV 0.284, PPD 6.68 %, SET 25.14 °C and its PPD
  // 4.11 %, shown cut to tenths (ISO 7730's own algorithm: PMV 0.29, PPD 6.8 %).
  // The window must pass each field to the right slot.
  const QString results[] = {"0.2", "6.6", "25.1", "4.1"};
  // Cutting and rounding part here: 0.284 would round to 0.3 and 6.68 to 6.7, but 0.2 and 6.6 are
  // expected.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(shown[3001 + slot], results[slot]) << 3001 + slot;

  // Air and radiant temperature are equal, so these two texts alone would not reveal a swap
  // between them.
  const std::map<int, QString> inputs = {{3005, "25"}, {3006, "25"},  {3007, "0.1"}, {3008, "50"},
                                         {3009, "[%]"}, {3010, "70"}, {3011, "0.6"}, {3012, "Um.Rel."}};
  for (const auto& [id, text] : inputs) EXPECT_EQ(shown[id], text) << id;
  EXPECT_DOUBLE_EQ(comfort.AirVelocity, 0.1);
  // One prompt in all, the results dialog: no warning came before it, and closing with button1
  // asked for no file.
  ASSERT_EQ(prompts.asked().size(), 1u);
}

// Regression: "0,1" typed into the air velocity became "01", and Cálculo
// used 1 m/s (PMV -0.3 for 0.2 here). The comma is the decimal point.
TEST_F(ComfortDialogTest, AVelocityTypedWithADecimalCommaIsComputedAsTyped) {
  // The entries are given one by one instead of through fillValidEntries, so that the velocity can
  // be typed with its comma.
  for (const char* name : {"check1102", "check1108", "check1109", "check1118", "check1121"}) tick(name);
  tick("radio1204");
  type(1311, "25");
  type(1312, "25");
  type(1313, "0,1");
  tick("radio1307");
  type(1316, "50");
  std::map<int, QString> shown;
  closeResultsWith("button1", &shown);
  press(98);
  EXPECT_EQ(shown[3001], "0.2");  // PMV, as with "0.1"
  EXPECT_EQ(shown[3007], "0.1");
  EXPECT_DOUBLE_EQ(comfort.AirVelocity, 0.1);
}

// Regression: "0,,5" in the velocity became "0..5", read as 0, and Cálculo
// computed still air, the results showing "0..5" and the file 0.00. A text
// that is not one number is refused with its field's message, whatever the
// field; nothing opens and the shared values stay.
TEST_F(ComfortDialogTest, ATextThatIsNotOneNumberIsRefusedWithItsFieldsMessage) {
  struct Case {
    int id;
    const char* typed;  // as a Brazilian types it, the comma for the point
    const char* refusal;
  } cases[] = {
      {1313, "0,,5", "A Velocidade do Ar deve ser um número finito"},
      {1311, "2-5", "A Temperatura do Ar deve ser um número finito"},
      {1312, "-", "A Temperatura Radiante Média deve ser um número finito"},
      {93, "1,,2", "A Resistência Térmica das Roupas deve ser um número finito"},
      {1316, "5,0,", "O valor da Umidade Relativa deve estar entre 0 e 100%"},
      {94, "7,,0", "Metabolismo fora da faixa"},
  };
  // The dialog writes into comfort, so the old one goes before the struct is reset. Valid entries
  // are then filled in and just one field is spoilt, which leaves that field as the only cause of
  // the refusal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    delete dialog;
    comfort = {};
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    main.setChild(dialog);
    fillValidEntries();
    // Typing adds to what a field holds, so the valid text is cleared first.
    edit(c.id)->clear();
    type(c.id, c.typed);
    // Copied after the typing, which already writes clothing and rate into the struct, so the copy
    // is the state that the press starts from.
    const ComfortValues before = comfort;
    prompts.answerMessage(MessageAnswer::Ok);
    press(98);
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_EQ(prompts.messages().back().text, c.refusal);
    EXPECT_EQ(prompts.asked().back().kind, Kind::Message);
    EXPECT_EQ(comfort.AirVelocity, before.AirVelocity);
    prompts.forgetAsked();
  }
}

TEST_F(ComfortDialogTest, EachControlUpdatesTheDialogItselfAndTellsTheMainWindowNothing) {
  // The act and the check get the fixture as an argument and look their controls up when they run.
  // The dialog is replaced for every case, so a pointer taken while the table is built would
  // dangle.
  struct Case {
    const char* name;
    std::function<void(ComfortDialogTest&)> act;
    std::function<void(ComfortDialogTest&)> check;
  };
  const std::vector<Case> cases = {
      {"garment ticked",
       [](ComfortDialogTest& t) { t.tick("check1102"); },
       [](ComfortDialogTest& t) {
         // 0.005 / 0.155 is 0.03226, shown as 0.032. The struct takes the shown figure back, 0.032
         // * 0.155 = 0.00496, and not the 0.005 of the garment.
         EXPECT_EQ(t.edit(93)->text(), "0.032");  // 0.005 / 0.155
         EXPECT_DOUBLE_EQ(t.comfort.ClothingInsulation, 0.032 * 0.155);
       }},
      {"last garment cleared",
       [](ComfortDialogTest& t) {
         // The second click clears the box again. The sum is then a true zero, written as 0.000,
         // and the field is not left empty.
         t.tick("check1102");
         t.tick("check1102");
       },
       [](ComfortDialogTest& t) {
         EXPECT_EQ(t.edit(93)->text(), "0.000");
         EXPECT_EQ(t.comfort.ClothingInsulation, 0.0);
       }},
      {"clothing typed over ticked garments",
       [](ComfortDialogTest& t) {
         t.tick("check1114");
         t.edit(93)->clear();
         t.type(93, "1.2");
       },
       [](ComfortDialogTest& t) {
         // Typed clothing replaces the checklist: the tick goes, and the typed text must survive
         // the clearing instead of being overwritten by a new sum of no garments.
         EXPECT_FALSE(t.control<QCheckBox>("check1114")->isChecked());
         EXPECT_EQ(t.edit(93)->text(), "1.2");
         EXPECT_DOUBLE_EQ(t.comfort.ClothingInsulation, 1.2 * 0.155);
       }},
      {"a garment ticked after typed clothing",
       [](ComfortDialogTest& t) {
         t.type(93, "1.2");
         t.tick("check1121");
       },
       [](ComfortDialogTest& t) {
         // The other way round, the garment sum replaces the typed 1.2 and is not added to it.
         EXPECT_EQ(t.edit(93)->text(), "0.039");
         EXPECT_DOUBLE_EQ(t.comfort.ClothingInsulation, 0.039 * 0.155);
       }},
      {"activity chosen",
       [](ComfortDialogTest& t) { t.tick("radio1201"); },
       [](ComfortDialogTest& t) {
         EXPECT_EQ(t.edit(94)->text(), "46");
         EXPECT_EQ(t.comfort.MetabolicRate, 46);
       }},
      {"activity typed over a chosen one",
       [](ComfortDialogTest& t) {
         t.tick("radio1207");
         t.edit(94)->clear();
         t.type(94, "80");
       },
       [](ComfortDialogTest& t) {
         // No activity at all may stay chosen, as the typed rate belongs to none of them.
         for (int id = 1201; id <= 1207; ++id) {
           EXPECT_FALSE(t.control<QRadioButton>("radio" + QString::number(id))->isChecked()) << id;
         }
         EXPECT_EQ(t.comfort.MetabolicRate, 80);
       }},
      {"a deletion in the rate field counts like a typed character",
       [](ComfortDialogTest& t) {
         // 800 is typed and cut back to 80. If only inserted characters were handled, the struct
         // would keep 800.
         t.type(94, "800");
         QTest::keyClick(t.edit(94), Qt::Key_Backspace);
       },
       [](ComfortDialogTest& t) { EXPECT_EQ(t.comfort.MetabolicRate, 80); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The main window lets go of the dialog before it is deleted, so that it is not left with a
    // pointer to a dead child.
    main.setChild(nullptr);
    delete dialog;
    comfort = {};
    // Counted before the new dialog is built, so a message sent from its constructor would be
    // caught as well.
    const std::size_t before = main.received().size();
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    main.setChild(dialog);
    c.act(*this);
    // The stand-in main window answers nothing: what the check sees, the dialog did itself.
    EXPECT_EQ(main.received().size(), before);
    c.check(*this);
  }
}

TEST_F(ComfortDialogTest, TheGarmentSumIsShownBeforeTheClickHandlingEnds) {
  QString seenDuringClick;
  auto* box = control<QCheckBox>("check1109");
  // Connected after the dialog's own handler, so it runs at the end of the same click.
  QObject::connect(box, &QCheckBox::clicked, [&] { seenDuringClick = edit(93)->text(); });
  tick("check1109");
  // 0.031 / 0.155 is 0.200. An update that was put off until after the click would leave the field
  // empty at this moment.
  EXPECT_EQ(seenDuringClick, "0.200");
}

// The dialog needs no main window to take its clothing and activity: with a
// link to none, clicks and keys update it all the same.
TEST(ComfortDialogAloneTest, ItsControlsUpdateItWithNoMainWindow) {
  ComfortValues comfort;
  ScriptedPrompts prompts;
  // Declared after comfort and prompts, so it is destroyed before them. It owns the dialog as its
  // child, and the dialog refers to both.
  QWidget host;
  host.resize(600, 480);
  host.show();
  auto* dialog = new ComfortDialog(&host, MainWindowLink(nullptr), comfort, prompts);
  const auto edit = [&](int id) { return Control<QLineEdit>(*dialog, ControlName("edit", id)); };

  Tick(*dialog, "check1109");  // 0.031
  auto* socks = Control<QCheckBox>(*dialog, "check1102");  // 0.005, ticked by its key
  socks->setFocus();
  QTest::keyClick(socks, Qt::Key_Space);
  EXPECT_TRUE(socks->isChecked());
  // (0.031 + 0.005) / 0.155 is 0.23226, shown as 0.232, so the key press and the click add to the
  // same sum.
  EXPECT_EQ(edit(93)->text(), "0.232");
  EXPECT_DOUBLE_EQ(comfort.ClothingInsulation, 0.232 * 0.155);

  Tick(*dialog, "radio1205");
  EXPECT_EQ(edit(94)->text(), "93");
  EXPECT_EQ(comfort.MetabolicRate, 93);

  // Typing clears the ticks and the chosen activity here as well, with no main window to pass
  // anything on.
  Enter(edit(93), "1.5", Entry::Typed);
  EXPECT_FALSE(socks->isChecked());
  EXPECT_DOUBLE_EQ(comfort.ClothingInsulation, 1.5 * 0.155);
  Enter(edit(94), "80", Entry::Typed);
  EXPECT_FALSE(Control<QRadioButton>(*dialog, "radio1205")->isChecked());
  EXPECT_EQ(comfort.MetabolicRate, 80);
}

// Any window may still tell the dialog to take its clothing or rate from what
// its controls hold.
TEST_F(ComfortDialogTest, ItsFourMessagesMakeItTakeWhatItsControlsHold) {
  struct Case {
    int message;
    std::function<void(ComfortDialogTest&)> set;  // the controls changed without their signals
    std::function<void(ComfortDialogTest&)> check;
  };
  // setChecked and setText change the widgets without the clicked and textEdited signals that a
  // user's action sends. The widgets and the struct therefore disagree until the message comes.
  const std::vector<Case> cases = {
      {UM_CLOTHING_FROM_CHECKLIST,
       [](ComfortDialogTest& t) { t.control<QCheckBox>("check1109")->setChecked(true); },
       [](ComfortDialogTest& t) {
         EXPECT_EQ(t.edit(93)->text(), "0.200");
         EXPECT_DOUBLE_EQ(t.comfort.ClothingInsulation, 0.2 * 0.155);
       }},
      {UM_ACTIVITY_FROM_LIST,
       [](ComfortDialogTest& t) { t.control<QRadioButton>("radio1205")->setChecked(true); },
       [](ComfortDialogTest& t) {
         EXPECT_EQ(t.edit(94)->text(), "93");
         EXPECT_EQ(t.comfort.MetabolicRate, 93);
       }},
      {UM_CLOTHING_FROM_TEXT,
       [](ComfortDialogTest& t) {
         // The box and the text contradict each other on purpose: 0.200 clo from the garment, 1.5
         // from the text. The message says which one counts, and the other is cleared.
         t.control<QCheckBox>("check1109")->setChecked(true);
         t.edit(93)->setText("1.5");
       },
       [](ComfortDialogTest& t) {
         EXPECT_FALSE(t.control<QCheckBox>("check1109")->isChecked());
         EXPECT_DOUBLE_EQ(t.comfort.ClothingInsulation, 1.5 * 0.155);
       }},
      {UM_ACTIVITY_FROM_TEXT,
       [](ComfortDialogTest& t) {
         t.control<QRadioButton>("radio1205")->setChecked(true);
         t.edit(94)->setText("80");
       },
       [](ComfortDialogTest& t) {
         EXPECT_FALSE(t.control<QRadioButton>("radio1205")->isChecked());
         EXPECT_EQ(t.comfort.MetabolicRate, 80);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    main.setChild(nullptr);
    delete dialog;
    comfort = {};
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    main.setChild(dialog);
    c.set(*this);
    // Still zero before the message, which proves that setting the controls did not update the
    // struct; the check below then shows the work of the message alone.
    EXPECT_EQ(comfort.ClothingInsulation, 0.0);
    EXPECT_EQ(comfort.MetabolicRate, 0.0);
    EXPECT_TRUE(SendWindowMessage(dialog, c.message));
    c.check(*this);
  }
}

TEST_F(ComfortDialogTest, EntryMenuMessagesAreNotActedOn) {
  // The fields are filled so that a message wrongly acted on would have something to change or
  // empty.
  fillValidEntries();
  EXPECT_FALSE(dialog->receiveMessage(UM_ENTRY_MANUAL));
  EXPECT_FALSE(dialog->receiveMessage(UM_ENTRY_SELECTION));
  EXPECT_EQ(edit(93)->text(), "0.619");
  EXPECT_EQ(edit(1316)->text(), "50");
}

TEST_F(ComfortDialogTest, ChoosingAHumidityMeasureEmptiesTheOtherTwoFields) {
  const int radios[] = {1305, 1306, 1307};
  const int fields[] = {1314, 1315, 1316};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(radios[k]);
    // Typed, each value would choose its own measure: set all three.
    for (int f : fields) edit(f)->setText("12");
    // All three fields hold 12 at this point. The click leaves the text of its own measure and
    // empties the other two; for 1306 the fields read empty, 12, empty.
    tick("radio" + QString::number(radios[k]));
    for (int j = 0; j < 3; ++j) EXPECT_EQ(edit(fields[j])->text(), j == k ? "12" : "") << fields[j];
  }
}

TEST_F(ComfortDialogTest, CalculationRefusalsAndTheirLimits) {
  struct Case {
    const char* name;
    std::function<void(ComfortDialogTest&)> change;
    const char* refusal;  // nullptr: the results dialog opens
  };
  // Returns a function that runs later, on the dialog of its own case, so the number and the text
  // are captured by value. It clears first because typing adds to the text.
  const auto field = [](int id, const char* text) {
    return [id, text](ComfortDialogTest& t) {
      t.edit(id)->clear();
      t.type(id, text);
    };
  };
  // The radio button is clicked before the typing, since choosing a measure empties the other
  // humidity fields, among them the 50 that the valid entries put into 1316.
  const auto measure = [field](int radio, int id, const char* text) {
    return [=](ComfortDialogTest& t) {
      t.tick("radio" + QString::number(radio));
      field(id, text)(t);
    };
  };
  const char* vapour = "O valor da Pressão de Vapor deve estar entre 0 e 2500 Pa";
  const char* wetBulb = "O valor da Temperatura de Bulbo Úmido deve estar entre 0 e 40 °C";
  const char* humidity = "O valor da Umidade Relativa deve estar entre 0 e 100%";
  const char* rate = "Metabolismo fora da faixa";
  const char* clothing = "Resistência Térmica das Roupas muito alta";
  // The cases sit on both sides of the limits. Vapour pressure and relative humidity refuse 0
  // itself, although their texts say between 0 and the top; 2500 Pa and 40 °C still pass. The rate
  // takes 40 to 200 with both ends included, and clothing passes at 16 clo and fails at 17.
  const std::vector<Case> cases = {
      {"valid entries", [](ComfortDialogTest&) {}, nullptr},
      {"vapour pressure 0", measure(1305, 1314, "0"), vapour},
      {"vapour pressure 2600", measure(1305, 1314, "2600"), vapour},
      {"vapour pressure 2500", measure(1305, 1314, "2500"), nullptr},
      {"wet bulb 40", measure(1306, 1315, "40"), nullptr},
      {"wet bulb 40.5", measure(1306, 1315, "40.5"), wetBulb},
      {"relative humidity 0", measure(1307, 1316, "0"), humidity},
      {"relative humidity 101", measure(1307, 1316, "101"), humidity},
      {"clothing 16 clo", field(93, "16"), nullptr},
      {"clothing 17 clo", field(93, "17"), clothing},
      {"rate 39", field(94, "39"), rate},
      {"rate 40", field(94, "40"), nullptr},
      {"rate 200", field(94, "200"), nullptr},
      {"rate 201", field(94, "201"), rate},
      {"a PMV above 3", [](ComfortDialogTest& t) {
         // Every entry is within its own range here; the refusal comes from the computed PMV,
         // which the chosen activity and 40 °C for air and radiant drive above 3.
         t.tick("radio1207");
         for (int id : {1311, 1312}) {
           t.edit(id)->clear();
           t.type(id, "40");
         }
       }, "Valor de PMV fora da faixa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete dialog;
    comfort = {};
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    main.setChild(dialog);
    fillValidEntries();
    c.change(*this);
    // The record of prompts grows from case to case, so each press is judged by what it adds.
    const std::size_t before = prompts.asked().size();
    if (c.refusal == nullptr) {
      closeResultsWith("button1");
    } else {
      prompts.answerMessage(MessageAnswer::Ok);
    }
    press(98);
    // Exactly one more prompt: either the refusal alone, with no results after it, or the results
    // with no message before them.
    ASSERT_EQ(prompts.asked().size(), before + 1);
    const ScriptedPrompts::Asked& asked = prompts.asked().back();
    if (c.refusal == nullptr) {
      EXPECT_EQ(asked.kind, Kind::Dialog);
    } else {
      EXPECT_EQ(asked.kind, Kind::Message);
      EXPECT_EQ(asked.text, c.refusal);
      EXPECT_EQ(asked.caption, "Termalis");
      EXPECT_EQ(asked.icon, MessageIcon::Exclamation);
      EXPECT_EQ(asked.buttons, MessageButtons::Ok);
    }
  }
}

TEST_F(ComfortDialogTest, WithoutAHumidityMeasureNothingElseCounts) {
  // Clothing, radiant temperature and velocity are missing too. The one message is about humidity,
  // so that check comes before the others.
  type(1311, "25");
  tick("radio1201");
  prompts.answerMessage(MessageAnswer::Ok);
  press(98);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text,
            "Entre com Pressão de Vapor, Temperatura de Bulbo Úmido ou Umidade Relativa");
}

TEST_F(ComfortDialogTest, TheRateOfThePreviousDialogStandsUntilAnActivityIsGiven) {
  // Clothing is typed as 1 so that the question about missing garments does not come up, and the
  // activity is the only thing left out.
  const auto enterAllButTheActivity = [this] {
    type(93, "1");
    type(1311, "25");
    type(1312, "25");
    tick("radio1307");
    type(1316, "50");
  };
  enterAllButTheActivity();
  prompts.answerMessage(MessageAnswer::Ok);
  press(98);
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text, "Especifique a Atividade");

  // Writes 58 into the struct through the dialog that is about to go.
  tick("radio1202");
  // The struct is deliberately not reset here. The new dialog shows an empty rate field, yet the
  // calculation finds the 58 that the earlier one left in comfort.
  delete dialog;
  dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
  main.setChild(dialog);
  EXPECT_TRUE(edit(94)->text().isEmpty());
  enterAllButTheActivity();
  std::map<int, QString> shown;
  closeResultsWith("button1", &shown);
  press(98);
  EXPECT_EQ(shown[3010], "58");
}

TEST_F(ComfortDialogTest, TheClothingQuestionDecidesWhetherToGoOn) {
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
    delete dialog;
    dialog = new ComfortDialog(main.clientArea(), main.link(), comfort, prompts);
    main.setChild(dialog);
    tick("radio1204");
    // A typed 0 counts as no clothing, just as if no garment were ticked, and raises the question.
    type(93, "0");
    type(1311, "25");
    type(1312, "25");
    tick("radio1307");
    type(1316, "50");
    // Also the index of the question in the record, as the press adds it first.
    const std::size_t before = prompts.asked().size();
    prompts.answerMessage(answer);
    std::map<int, QString> shown;
    if (answer == MessageAnswer::Yes) closeResultsWith("button1", &shown);
    press(98);
    // No ends the press with the question alone; Yes adds the results dialog after it.
    ASSERT_EQ(prompts.asked().size(), before + (answer == MessageAnswer::Yes ? 2 : 1));
    const ScriptedPrompts::Asked& question = prompts.asked()[before];
    EXPECT_EQ(question.text, "Vestimentas não foram especificadas, Continuar?");
    EXPECT_EQ(question.caption, "Termalis");
    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    if (answer == MessageAnswer::Yes) {
      EXPECT_EQ(shown[3011], "0.0");
      // An empty velocity field, computed at 10⁻⁶ m/s, shows the value used.
      EXPECT_EQ(shown[3007], "0.0");
      EXPECT_DOUBLE_EQ(comfort.AirVelocity, 1e-6);
    }
  }
}

TEST_F(ComfortDialogTest, TheWetBulbMeasureIsNamedInTheResults) {
  fillValidEntries();
  // The valid entries had chosen relative humidity with 50. Switching the measure empties that
  // field, and the 18 is then shown with its own unit and name.
  tick("radio1306");
  type(1315, "18");
  std::map<int, QString> shown;
  closeResultsWith("button1", &shown);
  press(98);
  EXPECT_EQ(shown[3008], "18");
  EXPECT_EQ(shown[3009], "[°C]");
  EXPECT_EQ(shown[3012], "T.B.Úmido");
}

TEST_F(ComfortDialogTest, SairSetsTheTitleReturnsToTheStartAndGoes) {
  press(96);
  EXPECT_EQ(main.windowTitle(), "Termalis 1.5");
  // The whole list is compared, so nothing but this one message may have been sent since the
  // dialog was created.
  EXPECT_EQ(main.received(), std::vector<int>{UM_RETURN_TO_START});
  ASSERT_FALSE(dialog.isNull());  // never deleted inside its own click
  EXPECT_FALSE(dialog->isVisible());
  // Hidden and waiting for its deletion, the dialog turns down even a message that it normally
  // acts on.
  EXPECT_FALSE(dialog->receiveMessage(UM_CLOTHING_FROM_CHECKLIST));
  // Delivers the pending deletion at once, with no event loop running. The guarded pointer then
  // turns null by itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace termalis::test
