/*
 * Turns the settings the player picked into a SettingsPlan: the settings to keep from now on, plus
 * flags telling the caller what to redo, such as a restart, reloading picture sheets, running the
 * turn loop or marking the game practice. PlanSettingsChange decides from the current settings,
 * the chosen ones and a GameSituation snapshot taken by SituationOf, and may ask the player
 * through confirmPractice before keeping a level or engine change. PlanLookStyles takes only the
 * styles. The toggle helpers read and write six boolean settings through one enum, so that they
 * can be compared in a loop.
 */
#include "SettingsChange.h"

#include <array>

#include "Board.h"
#include "GameController.h"

namespace reversi {

namespace {

// The order here is the order of ChangedToggles. A toggle missing from this list is neither
// reported as changed nor taken into the result, even when both switches below handle it.
constexpr std::array<TSettingsToggle, 6> AllToggles = {
    TSettingsToggle::Music,   TSettingsToggle::SoundEffects, TSettingsToggle::Animation,
    TSettingsToggle::SysTray, TSettingsToggle::PreviousMove, TSettingsToggle::AvailableMoves};

// Takes the four picture and cursor styles of chosen and marks the sheets
// that must be loaded again.
void TakeStyles(SettingsPlan& plan, const Settings& current, const Settings& chosen) {
    plan.Result.BoardBorderStyle = chosen.BoardBorderStyle;
    plan.Result.FiguresStyle = chosen.FiguresStyle;
    plan.Result.CursorStyle = chosen.CursorStyle;
    plan.Result.HelpStyle = chosen.HelpStyle;
    plan.FigureStyleChanged = chosen.FiguresStyle != current.FiguresStyle;
    plan.ReloadBorder = chosen.BoardBorderStyle != current.BoardBorderStyle;
    // FieldSizeChanged must already be set when this runs: PlanSettingsChange sets it first, and
    // PlanLookStyles leaves it false. For example, a field going from 8 to 10 with unchanged
    // styles reloads figures and help but not the border.
    plan.ReloadFigures = plan.FigureStyleChanged || plan.FieldSizeChanged;
    plan.ReloadHelp = chosen.HelpStyle != current.HelpStyle || plan.FieldSizeChanged;
}

}  // namespace

bool HumanNotYetMoved(int computerSide, int storedMoves) {
    // With the computer on black, this is true only with no stored moves; with the computer on
    // white, it is true with 0 or 1. Any other side value gives false.
    if (computerSide == CellBlack) return storedMoves < 1;
    if (computerSide == CellWhite) return storedMoves < 2;
    return false;
}

bool ToggleValue(const Settings& settings, TSettingsToggle toggle) {
    switch (toggle) {
        case TSettingsToggle::Music:
            return settings.MusicOn;
        case TSettingsToggle::SoundEffects:
            return settings.SoundEffectsOn;
        case TSettingsToggle::Animation:
            return settings.AnimationOn;
        case TSettingsToggle::SysTray:
            return settings.UseSysTray;
        case TSettingsToggle::PreviousMove:
            return settings.ShowPreviousMove;
        case TSettingsToggle::AvailableMoves:
            return settings.ShowAvailableMoves;
    }
    // Only reached for a value outside the enum, which reads as off.
    return false;
}

void SetToggle(Settings& settings, TSettingsToggle toggle, bool on) {
    switch (toggle) {
        case TSettingsToggle::Music:
            settings.MusicOn = on;
            break;
        case TSettingsToggle::SoundEffects:
            settings.SoundEffectsOn = on;
            break;
        case TSettingsToggle::Animation:
            settings.AnimationOn = on;
            break;
        case TSettingsToggle::SysTray:
            settings.UseSysTray = on;
            break;
        case TSettingsToggle::PreviousMove:
            settings.ShowPreviousMove = on;
            break;
        case TSettingsToggle::AvailableMoves:
            settings.ShowAvailableMoves = on;
            break;
    }
}

bool SettingsPlan::Changed(TSettingsToggle toggle) const {
    for (const auto t : ChangedToggles) {
        if (t == toggle) return true;
    }
    return false;
}

GameSituation SituationOf(const GameController& game) {
    const GameValues values = game.Values();
    // A snapshot taken once, so the whole plan is decided on one state of the game.
    return {.GameOver = game.GameOver(),
            .NetworkGame = game.NetworkGame(),
            .PracticeGame = game.PracticeGame(),
            .HumanNotYetMoved =
                HumanNotYetMoved(ToCell(values.computerSide), game.Status().movesStored),
            .Browsing = game.Browsing(),
            .ComputerThinking = game.Thinking()};
}

SettingsPlan PlanSettingsChange(const Settings& current, const Settings& chosen,
                                const GameSituation& situation,
                                const std::function<bool()>& confirmPractice) {
    SettingsPlan plan;
    plan.Result = current;

    // During a network game the link owns the game values (the dialog's game
    // controls are locked then); they stay as they are.
    const bool game = !situation.NetworkGame;
    const bool levelChanged = game && chosen.Level() != current.Level();
    const bool engineChanged = game && chosen.AdvancedEngine != current.AdvancedEngine;
    const bool sideChanged =
        game && (chosen.ComputerSide == CellBlack ? CellBlack : CellWhite) != current.ComputerSide;
    const bool opponentChanged = game && chosen.VsComputer != current.VsComputer;
    // Any size other than 8 is taken as 10.
    const int chosenSize = chosen.BoardSize == 8 ? 8 : 10;
    const bool sizeChanged = game && chosenSize != current.BoardSize;

    // A search works on the position and the level of its start; nothing of
    // the game changes under it.
    if (situation.ComputerThinking &&
        (levelChanged || engineChanged || sideChanged || opponentChanged || sizeChanged)) {
        // A refusal hands back the current settings untouched: toggles and styles chosen along
        // with it are dropped too.
        plan.Refused = true;
        return plan;
    }

    // A level or engine change alone never restarts the game.
    plan.Restart = sideChanged || opponentChanged || sizeChanged;
    plan.FieldSizeChanged = sizeChanged;

    // A level or engine change in a game whose result would be counted makes
    // it practice, after the player agrees. A game about to restart is not
    // asked about: its result is never counted.
    bool practice = situation.PracticeGame;
    // A lambda rather than a value, so that it sees `practice` after the level question. If the
    // player agrees once, the engine change is not asked about again; after a No, it is asked
    // again.
    const auto asks = [&] {
        return !situation.GameOver && current.VsComputer && !situation.HumanNotYetMoved &&
               !practice && !plan.Restart;
    };
    if (levelChanged) {
        bool keep = true;
        if (asks()) {
            // A No keeps the old level, but the other changes still go through.
            keep = confirmPractice();
            if (keep) {
                practice = true;
                plan.BecomesPractice = true;
            }
        }
        if (keep) {
            plan.Result.SetLevel(chosen.Level());
            plan.LevelChanged = true;
        }
    }
    if (engineChanged) {
        bool keep = true;
        if (asks()) {
            keep = confirmPractice();
            if (keep) plan.BecomesPractice = true;
        }
        if (keep) {
            plan.Result.AdvancedEngine = chosen.AdvancedEngine;
            plan.EngineChanged = true;
        }
    }

    // Toggles are taken even during a network game or a refused practice question.
    for (const auto toggle : AllToggles) {
        const bool on = ToggleValue(chosen, toggle);
        if (on != ToggleValue(current, toggle)) plan.ChangedToggles.push_back(toggle);
        SetToggle(plan.Result, toggle, on);
    }

    if (game) {
        plan.Result.ComputerSide = chosen.ComputerSide == CellBlack ? CellBlack : CellWhite;
        plan.Result.VsComputer = chosen.VsComputer;
        plan.Result.BoardSize = chosenSize;
    }
    TakeStyles(plan, current, chosen);
    // Never while the computer thinks. After a restart it always runs; otherwise only when the
    // game is not browsing.
    plan.RunTurnLoop = !situation.ComputerThinking && (plan.Restart || !situation.Browsing);
    return plan;
}

SettingsPlan PlanLookStyles(const Settings& current, const Settings& chosen) {
    SettingsPlan plan;
    plan.Result = current;
    TakeStyles(plan, current, chosen);
    return plan;
}

Settings WithoutPictureChange(const Settings& chosen, const Settings& current) {
    // Keeps every chosen value except the three picture styles and the field size, which come from
    // current; the cursor style stays as chosen.
    Settings kept = chosen;
    kept.BoardBorderStyle = current.BoardBorderStyle;
    kept.FiguresStyle = current.FiguresStyle;
    kept.HelpStyle = current.HelpStyle;
    kept.BoardSize = current.BoardSize;
    return kept;
}

QString LevelPracticeQuestion() {
    return QStringLiteral(
        "Looks like you would like to change Computer`s Level.\n"
        "The game becomes practice (no statistics recording)!\n"
        "Do you really want do this?");
}

QString SettingsRefusedMessage() {
    return QStringLiteral(
        "The computer is thinking about its move.\n"
        "Opponent, colour, level, engine and field size can be changed after it has moved.");
}

}  // namespace reversi
