// "Conforto pelas Normas" driven as a consultant types into it: a decimal
// comma, the standard chosen from the keyboard, Calcular; what it shows is
// the shared evaluation's, beside the design's own calculation.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "analysis/StandardComfort.h"
#include "comfort/ComfortCalculation.h"
#include "comfort/qt/StandardComfortDialog.h"
#include "common/NumberText.h"
#include "support/DialogControls.h"
#include "support/ScriptedPrompts.h"

namespace termalis::test {
namespace {

using analysis::ComfortStandard;

QString Cell(const QWidget& dialog, const char* table, int row, int column) {
  auto* t = Control<QTableWidget>(dialog, table);
  if (t == nullptr || t->item(row, column) == nullptr) return QString();
  return t->item(row, column)->text();
}

QString Fixed(double x, int decimals) { return QString::fromStdString(FormatFixed(x, 0, decimals)); }

class StandardComfortDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
  }
  QLineEdit* field(const char* name) { return Control<QLineEdit>(dialog, name); }
  void type(const char* name, const QString& text) { Enter(field(name), text, Entry::Typed); }
  void chooseAshrae() {
    auto* standard = Control<QComboBox>(dialog, "standard");
    standard->setFocus();
    QTest::keyClick(standard, Qt::Key_Down);
    ASSERT_EQ(dialog.standard(), ComfortStandard::Ashrae55_2023);
  }
  QString verdict() { return Control<QLabel>(dialog, "verdict")->text(); }

  ScriptedPrompts prompts;
  ComfortValues design;  // no calculation yet
  StandardComfortDialog dialog{nullptr, design, prompts};
};

// A room with a ceiling fan, ASHRAE 55's example of elevated air speed.
TEST_F(StandardComfortDialogTest, ACommaTypedRoomUnderAshraeShowsTheStandardsFiguresBesideTheDesigns) {
  EXPECT_EQ(dialog.windowTitle(), "Conforto pelas Normas");
  for (const auto& [name, text] : {std::pair{"ta", "27,5"}, std::pair{"tr", "28"}, std::pair{"va", "0,9"},
                                   std::pair{"rh", "60"}, std::pair{"met", "1,1"}, std::pair{"clo", "0,5"}}) {
    type(name, text);
  }
  EXPECT_EQ(field("ta")->text(), "27.5");
  chooseAshrae();
  // Enter in a field calculates; the dialog stays open.
  QTest::keyClick(field("clo"), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(prompts.messages().empty());

  analysis::StandardComfortInput in;
  in.ta = 27.5, in.tr = 28, in.va = 0.9, in.rh = 60, in.met = 1.1, in.clo = 0.5;
  const auto expected = analysis::EvaluateStandardComfort(ComfortStandard::Ashrae55_2023, in);
  ASSERT_TRUE(dialog.result().has_value());
  EXPECT_EQ(dialog.result()->pmv, expected.pmv);
  ASSERT_TRUE(expected.coolingEffect.has_value());
  EXPECT_EQ(Cell(dialog, "results", 0, 1), Fixed(expected.pmv, 2));
  EXPECT_EQ(Cell(dialog, "results", 1, 1), Fixed(expected.ppd, 1));
  EXPECT_EQ(Cell(dialog, "results", 2, 1), Fixed(expected.set, 1));
  EXPECT_EQ(Cell(dialog, "results", 4, 1), Fixed(*expected.coolingEffect, 2));
  EXPECT_EQ(Cell(dialog, "results", 6, 1), QString::fromStdString(expected.category));
  EXPECT_EQ(Control<QTableWidget>(dialog, "results")->horizontalHeaderItem(1)->text(), "ASHRAE 55-2023");

  // The design's model at the same rate in W/m², clothing in clo.
  AlwaysContinue yes;
  const CalculationResult own =
      EvaluateComfort({27.5, 28, 0.9, HumidityMeasure::RelativeHumidity, 60, 0.5, 1.1 * 58.15}, yes);
  ASSERT_EQ(own.outcome, CalculationOutcome::Computed);
  EXPECT_EQ(Cell(dialog, "results", 0, 2), Fixed(own.evaluation.pmv, 2));
  EXPECT_EQ(Cell(dialog, "results", 2, 2), Fixed(own.evaluation.set, 1));
  EXPECT_EQ(Cell(dialog, "results", 3, 2), Fixed(own.evaluation.setPpd, 1));

  ASSERT_TRUE(expected.compliant);
  EXPECT_TRUE(verdict().startsWith("<b>Atende à ASHRAE 55-2023 (pelo efeito de resfriamento")) << verdict().toStdString();

  // Without the occupants' control the fan is faster than the standard allows.
  Tick(dialog, "occupantControl");
  Press(dialog, "calculate");
  EXPECT_TRUE(verdict().startsWith("<b>Não atende à ASHRAE 55-2023")) << verdict().toStdString();
  EXPECT_TRUE(verdict().contains("velocidade do ar acima do limite sem controle pelos ocupantes"));

  Press(dialog, "copy");
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith("Norma: ASHRAE 55-2023\n")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("Ocupantes não controlam a velocidade do ar"));
  EXPECT_TRUE(copied.contains("Não atende à ASHRAE 55-2023"));
  EXPECT_TRUE(copied.contains("PMV\t" + Fixed(dialog.result()->pmv, 2).replace('.', ',')));
  EXPECT_EQ(Control<QLabel>(dialog, "copied")->text(), "Copiado");
}

// Each field that cannot be read is named in a message; nothing is shown
// until every field reads.
TEST_F(StandardComfortDialogTest, AFieldThatCannotBeReadIsNamedAndClearsTheResults) {
  const struct {
    const char* field;
    const char* typed;
    const char* message;
  } cases[] = {
      {"ta", "abc", "Temperatura do ar: entre com um número"},  // letters are refused as typed
      {"ta", "2,,5", "Temperatura do ar: \"2..5\" não é um número"},
      {"va", "-0,2", "Velocidade do ar deve ser um número de 0 para cima"},
      {"rh", "120", "Umidade relativa deve estar entre 0 e 100 %"},
      {"clo", "-", "Vestimenta: \"-\" não é um número"},
      {"draughtSpeed", "-0,1", "Velocidade média local: não pode ser negativa"},
      {"turbulence", "120", "Intensidade de turbulência: deve estar entre 0 e 100 %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field + std::string(" ") + c.typed);
    Press(dialog, "calculate");
    ASSERT_TRUE(dialog.result().has_value());
    const QString before = field(c.field)->text();
    type(c.field, QString::fromUtf8(c.typed));
    prompts.answerMessage(MessageAnswer::Ok);
    Press(dialog, "calculate");
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_EQ(prompts.messages().back().text, QString::fromUtf8(c.message));
    EXPECT_EQ(prompts.messages().back().caption, "Conforto pelas Normas");
    EXPECT_EQ(prompts.messages().back().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(dialog.result().has_value());
    EXPECT_TRUE(Cell(dialog, "results", 0, 1).isEmpty());
    EXPECT_TRUE(verdict().isEmpty());
    Enter(field(c.field), before, Entry::Pasted);
  }
  EXPECT_TRUE(prompts.allAnswered());
}

// The rate in either unit (1 met = 58.15 W/m²): the unit chosen converts
// what is typed, and a rate in W/m² that reads as met is refused.
TEST_F(StandardComfortDialogTest, TheRateIsReadInTheUnitChosen) {
  auto* unit = Control<QComboBox>(dialog, "metUnit");
  type("met", "1,2");
  unit->setCurrentIndex(1);
  EXPECT_EQ(field("met")->text(), "69.8");
  Press(dialog, "calculate");
  ASSERT_TRUE(dialog.result().has_value());
  type("met", "116,3");
  Press(dialog, "calculate");
  ASSERT_TRUE(dialog.result().has_value());
  analysis::StandardComfortInput in;
  in.ta = 25, in.tr = 25, in.va = 0.1, in.rh = 50, in.met = 116.3 / 58.15, in.clo = 0.5;
  EXPECT_EQ(dialog.result()->pmv, analysis::EvaluateStandardComfort(ComfortStandard::Iso7730_2005, in).pmv);
  unit->setCurrentIndex(0);
  EXPECT_EQ(field("met")->text(), "2");

  unit->setCurrentIndex(1);
  type("met", "1,2");
  prompts.answerMessage(MessageAnswer::Ok);
  Press(dialog, "calculate");
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_TRUE(prompts.messages().back().text.startsWith("Metabolismo: 1.2 W/m² está abaixo de 10 W/m²"));
}

// The design's comfort values prefill the person in met, clo and m/s; the
// standard computes where the design's own range refuses the rate, whose
// refusal is shown in its column.
TEST(StandardComfortDialogDesign, TakesTheDesignsPersonAndShowsWhatTheDesignRefuses) {
  ScriptedPrompts prompts;
  ComfortValues design;
  design.MetabolicRate = 70;
  design.ClothingInsulation = 0.155;
  design.AirVelocity = 0.15;
  StandardComfortDialog dialog(nullptr, design, prompts);
  dialog.show();
  EXPECT_EQ(Control<QLineEdit>(dialog, "met")->text(), "1.2");
  EXPECT_EQ(Control<QComboBox>(dialog, "metUnit")->currentText(), "met");
  EXPECT_EQ(Control<QLineEdit>(dialog, "clo")->text(), "1");
  EXPECT_EQ(Control<QLineEdit>(dialog, "va")->text(), "0.15");

  Enter(Control<QLineEdit>(dialog, "met"), "3,6", Entry::Typed);  // 209 W/m²
  Press(dialog, "calculate");
  ASSERT_TRUE(dialog.result().has_value());
  EXPECT_FALSE(dialog.result()->refused());
  EXPECT_EQ(Cell(dialog, "results", 0, 2), MetabolicRateRefusal);
  EXPECT_EQ(Cell(dialog, "results", 1, 2), "—");
}

// The local discomfort measured, each index with its PD and category; the
// ankle draft is ASHRAE 55's only.
TEST_F(StandardComfortDialogTest, TheLocalIndicesMeasuredAreEachShownWithTheirVerdict) {
  type("draughtTemperature", "22");
  type("draughtSpeed", "0,3");
  type("floorTemperature", "31");
  type("warmCeiling", "4");
  EXPECT_FALSE(field("ankleSpeed")->isEnabled());
  Press(dialog, "calculate");
  ASSERT_TRUE(dialog.result().has_value());
  const auto& local = dialog.result()->local;
  ASSERT_EQ(local.size(), 3u);
  auto* table = Control<QTableWidget>(dialog, "localResults");
  ASSERT_EQ(table->rowCount(), 3);
  for (int r = 0; r < 3; ++r) {
    const analysis::LocalIndex& l = local[static_cast<std::size_t>(r)];
    SCOPED_TRACE(l.key);
    EXPECT_EQ(Cell(dialog, "localResults", r, 0), QString::fromUtf8(l.label.data(), l.label.size()));
    EXPECT_TRUE(Cell(dialog, "localResults", r, 2).startsWith(Fixed(l.percentDissatisfied, 1)));
    EXPECT_EQ(Cell(dialog, "localResults", r, 3), QString::fromStdString(l.category));
    EXPECT_EQ(Cell(dialog, "localResults", r, 4), l.acceptable ? "sim" : "não");
  }
  EXPECT_EQ(Cell(dialog, "localResults", 0, 1), "0.30 m/s");
  // A draught of 0.3 m/s at 22 °C is beyond category B: the room fails.
  EXPECT_FALSE(local[0].acceptable);
  EXPECT_TRUE(verdict().contains("Corrente de ar (DR): PD acima do limite"));

  chooseAshrae();  // the results follow the standard
  ASSERT_TRUE(field("ankleSpeed")->isEnabled());
  ASSERT_TRUE(dialog.result().has_value());
  ASSERT_EQ(dialog.result()->standard, ComfortStandard::Ashrae55_2023);
  EXPECT_EQ(table->rowCount(), 3);
  type("ankleSpeed", "0,4");
  Press(dialog, "calculate");
  ASSERT_EQ(table->rowCount(), 4);
  EXPECT_EQ(Cell(dialog, "localResults", 3, 0), "Corrente de ar nos tornozelos");
  EXPECT_EQ(Cell(dialog, "localResults", 3, 3), "—");
}

}  // namespace
}  // namespace termalis::test
