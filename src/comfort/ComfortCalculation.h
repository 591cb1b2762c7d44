#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "comfort/Pmv.h"
#include "comfort/Set.h"

namespace termalis {

// The five program-wide comfort values: 0 at start, kept from one comfort
// dialog to the next and read by the comfort-zone chart.
struct ComfortValues {
  double ClothingInsulation = 0;     // m²·K/W
  double MetabolicRate = 0;          // W/m²
  double AirVelocity = 0;            // m/s
  double ComfortRegionPmvLimit = 0;
  double ComfortRegionPressure = 0;  // kPa
};

enum class HumidityMeasure { None, VapourPressure, WetBulb, RelativeHumidity };

// The comfort dialog's field texts as the calculation reads them. For the
// three environment fields the caller gives the selected part when the user
// has selected part of the text.
struct ComfortEntries {
  std::string clothingText;            // field 93
  std::string airTemperatureText;      // field 1311
  std::string radiantTemperatureText;  // field 1312
  std::string airVelocityText;         // field 1313
  HumidityMeasure measure = HumidityMeasure::None;
  std::string humidityText;  // the field of the chosen measure (1314, 1315 or 1316)
  // The whole text of 1311, 1312 and 1313 when only a selected part was read
  // above; empty when the text read is the whole field. The results dialog
  // shows the fields as typed.
  std::string airTemperatureFieldText;
  std::string radiantTemperatureFieldText;
  std::string airVelocityFieldText;
};

// The inputs and results of one calculation.
struct ComfortEvaluation {
  double ta = 0;   // air temperature [°C]
  double tr = 0;   // mean radiant temperature [°C]
  double pv = 0;   // vapour pressure [Pa]
  double rh = 0;   // relative humidity [%]
  double twb = 0;  // wet-bulb temperature [°C]; 0 unless that measure was chosen
  double clothingValue = 0;  // clo, as read from the clothing field
  double pmv = 0;
  double ppd = 0;     // %
  double set = 0;     // °C
  double setPpd = 0;  // %
  PmvResult pmvModel;  // the whole PMV computation (surface temperature, passes)
  SetResult setModel;  // the whole SET computation (skin and core, search steps)
};

// The questions a calculation may ask the user.
class ComfortQuestions {
public:
  virtual ~ComfortQuestions() = default;
  // "Vestimentas não foram especificadas, Continuar?": true for Yes.
  virtual bool continueWithoutClothing() = 0;
};

// Answers the clothing question with Yes, for those who cannot ask it (a
// batch of the tool, the module): no clothing is a value like any other.
class AlwaysContinue : public ComfortQuestions {
public:
  bool continueWithoutClothing() override { return true; }
};

enum class CalculationOutcome { Computed, Refused, Declined };

struct CalculationResult {
  CalculationOutcome outcome = CalculationOutcome::Refused;
  std::string message;  // the refusal shown to the user; empty otherwise
  ComfortEvaluation evaluation;
};

// The refusals of the calculation, by their codes (1 + the index). The checks
// are made in another order: first the values no field of the dialog can
// hold (ta, tr, va and clo not finite numbers, then a negative va or clo),
// then the humidity measure, the clothing, the activity and the rate, and
// last the models' own.
inline constexpr const char* VapourPressureRefusal = "O valor da Pressão de Vapor deve estar entre 0 e 2500 Pa";
inline constexpr const char* WetBulbRefusal = "O valor da Temperatura de Bulbo Úmido deve estar entre 0 e 40 °C";
inline constexpr const char* RelativeHumidityRefusal = "O valor da Umidade Relativa deve estar entre 0 e 100%";
inline constexpr const char* NoHumidityMeasureRefusal =
    "Entre com Pressão de Vapor, Temperatura de Bulbo Úmido ou Umidade Relativa";
inline constexpr const char* ClothingTooHighRefusal = "Resistência Térmica das Roupas muito alta";
inline constexpr const char* NoActivityRefusal = "Especifique a Atividade";
inline constexpr const char* MetabolicRateRefusal = "Metabolismo fora da faixa";
// The metabolic rates the design's models take [W/m²], both included.
inline constexpr double LowestMetabolicRate = 40.0;
inline constexpr double HighestMetabolicRate = 200.0;
// When the PMV or SET computation did not settle.
inline constexpr const char* PmvNotComputedMessage = "Não foi possível calcular o PMV para estas condições";
inline constexpr const char* SetNotComputedMessage = "Não foi possível calcular o SET para estas condições";
inline constexpr const char* PmvRangeRefusal = "Valor de PMV fora da faixa";
// Values the dialog's filters keep out, which the tool's rows and the
// module's arrays may carry. A humidity or a rate that is not a number fails
// its range check, whose message fits it; clothing that is not a number is
// not "muito alta", so clothing that is not finite has a refusal of its own.
inline constexpr const char* NegativeVelocityRefusal = "A Velocidade do Ar não pode ser negativa";
inline constexpr const char* NegativeClothingRefusal =
    "A Resistência Térmica das Roupas não pode ser negativa";
inline constexpr const char* AirTemperatureNotFiniteRefusal = "A Temperatura do Ar deve ser um número finito";
inline constexpr const char* RadiantTemperatureNotFiniteRefusal =
    "A Temperatura Radiante Média deve ser um número finito";
inline constexpr const char* VelocityNotFiniteRefusal = "A Velocidade do Ar deve ser um número finito";
inline constexpr const char* ClothingNotFiniteRefusal =
    "A Resistência Térmica das Roupas deve ser um número finito";
inline constexpr std::array<const char*, 16> CalculationRefusals = {
    VapourPressureRefusal,          WetBulbRefusal,
    RelativeHumidityRefusal,        NoHumidityMeasureRefusal,
    ClothingTooHighRefusal,         NoActivityRefusal,
    MetabolicRateRefusal,           PmvNotComputedMessage,
    SetNotComputedMessage,          PmvRangeRefusal,
    NegativeVelocityRefusal,        NegativeClothingRefusal,
    AirTemperatureNotFiniteRefusal, RadiantTemperatureNotFiniteRefusal,
    VelocityNotFiniteRefusal,       ClothingNotFiniteRefusal,
};

// The inputs of one calculation as numbers, at full precision (the dialog's
// field widths belong to the dialog).
struct ComfortInputs {
  double ta = 0;           // air temperature [°C]
  double tr = 0;           // mean radiant temperature [°C]
  double airVelocity = 0;  // m/s; 0 is still air (10⁻⁶ m/s in the models)
  HumidityMeasure measure = HumidityMeasure::None;
  double humidity = 0;       // in the measure's unit: Pa, °C or %
  double clothingClo = 0;    // clo
  double metabolicRate = 0;  // W/m²
};

// The models a calculation computes. The button Cálculo computes both.
enum class ComfortModels { Pmv, Set, Both };

// The calculation over numbers, with the checks of the button Cálculo in
// the same order and the same refusals, after those of values its fields
// cannot hold (see CalculationRefusals); the clothing question is asked, as
// there, for no clothing at all. With one model, every check of the inputs
// is made as with both, and of the models' own checks only that model's: a
// PMV is neither refused because the SET search did not settle nor made to
// wait for it, and a SET has no vote to keep within -3..3. The figures of a
// model not asked for stay 0.
CalculationResult EvaluateComfort(const ComfortInputs& inputs, ComfortQuestions& questions,
                                  ComfortModels models = ComfortModels::Both);

// The figures of one row of EvaluateComfortRows: NaN for a model not asked
// for and for a refused row.
struct ComfortRow {
  double pmv = NAN;
  double ppd = NAN;     // %
  double set = NAN;     // °C
  double setPpd = NAN;  // %
  // 0 when computed; otherwise 1 + the index of the refusal in CalculationRefusals.
  int refusal = 0;
};

// EvaluateComfort over many rows, rows[k] from inputs[k] (the spans have one
// length), without the message texts. No question is asked: no clothing at
// all goes on, as in a batch of the tool.
void EvaluateComfortRows(std::span<const ComfortInputs> inputs, ComfortModels models, std::span<ComfortRow> rows);

// The refusal of the first of the entries whose text is neither empty nor
// one number ("0..5"), in the order of the checks, with that field's message;
// nothing when each reads as the number it shows. The dialog asks it before
// the calculation, which would read such a text as 0.
std::optional<std::string> MalformedEntryRefusal(const ComfortEntries& entries);

// The calculation of the comfort dialog's button Cálculo: reads and checks the
// entries, converts the humidity measure, computes PMV, PPD, SET and its
// percentage. Sets shared.ClothingInsulation and shared.AirVelocity (10⁻⁶ m/s
// for a velocity of 0) even when it refuses; uses shared.MetabolicRate as it
// stands. Refused carries the message to show, Declined means the user
// answered No to the clothing question.
CalculationResult RunComfortCalculation(const ComfortEntries& entries, ComfortValues& shared,
                                        ComfortQuestions& questions);

}  // namespace termalis
