/*
 * Turns lines of the form time, days, command into schedule entries and works out when they fall
 * due in a given time zone. An entry comes from readScheduleEntry, which checks the command by
 * reading it but keeps its text, and files it under the state it sets. From there nextRun and
 * nextRuns look forward from a moment, while stateCatchUp looks back over the current day for the
 * states that should already hold. Both directions go through firstAt, so they agree on the days
 * when the clocks change.
 */
#include "commands/ScheduleEntries.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

#include "commands/CommandWords.h"

namespace {

// Gives the free functions below a translation context for tr().
class ScheduleText {
    Q_DECLARE_TR_FUNCTIONS(ScheduleText)
};

// German first (as shown), then English.
const std::array<std::array<const char*, 2>, 7> DayNames{{{"Mo", "Mon"},
                                                          {"Di", "Tue"},
                                                          {"Mi", "Wed"},
                                                          {"Do", "Thu"},
                                                          {"Fr", "Fri"},
                                                          {"Sa", "Sat"},
                                                          {"So", "Sun"}}};

// Index 0 (Monday) to 6 (Sunday), from either language and in any letter case.
std::optional<int> dayNamed(const QString& name) {
    for (std::size_t d = 0; d < DayNames.size(); ++d) {
        for (const char* spelling : DayNames[d]) {
            if (name.compare(QLatin1String(spelling), Qt::CaseInsensitive) == 0) {
                return static_cast<int>(d);
            }
        }
    }
    return std::nullopt;
}

// "Mo-Fr", "Sa,So", "Mo,Mi-Fr", "Sa-Mo" (over the week's end).
std::optional<std::array<bool, 7>> daysOf(const QString& text) {
    std::array<bool, 7> days{};
    // An empty part, as in "Mo,", names no day, so the whole text is refused.
    for (const QString& part : text.split(u',')) {
        const QStringList ends = part.split(u'-');
        if (ends.size() > 2) {
            return std::nullopt;
        }
        // A single day has no dash, so front and back are the same name and the loop below marks
        // one day.
        const std::optional<int> first = dayNamed(ends.front());
        const std::optional<int> last = dayNamed(ends.back());
        if (!first || !last) {
            return std::nullopt;
        }
        // Marks before it tests, so the last day is included; the modulo carries "Sa-Mo" through
        // 5, 6, 0.
        for (int d = *first;; d = (d + 1) % 7) {
            days[static_cast<std::size_t>(d)] = true;
            if (d == *last) {
                break;
            }
        }
    }
    return days;
}

// The German spelling that daysOf reads back; empty for the full week, which is also what an entry
// without days means. Runs do not wrap: "Sa-Mo" comes out as "Mo,Sa,So".
QString daysText(const std::array<bool, 7>& days) {
    if (std::all_of(days.begin(), days.end(), [](bool d) { return d; })) {
        return {};
    }
    QStringList parts;
    for (int d = 0; d < 7;) {
        if (!days[static_cast<std::size_t>(d)]) {
            ++d;
            continue;
        }
        int last = d;
        while (last + 1 < 7 && days[static_cast<std::size_t>(last + 1)]) {
            ++last;
        }
        const QString first = QLatin1String(DayNames[static_cast<std::size_t>(d)][0]);
        const QString end = QLatin1String(DayNames[static_cast<std::size_t>(last)][0]);
        // Two neighbouring days get a comma, three or more a dash: "Mo,Di" but "Mo-Mi".
        parts << (last == d ? first : last == d + 1 ? first + u',' + end : first + u'-' + end);
        d = last + 1;
    }
    return parts.join(u',');
}

std::optional<QTime> timeOf(const QString& text) {
    const QStringList hm = text.split(u':');
    // The hour may have one digit, the minute needs two: "7:05" passes, "7:5" does not.
    if (hm.size() != 2 || hm[0].size() > 2 || hm[1].size() != 2) {
        return std::nullopt;
    }
    const std::optional<int> hour = wholeNumber(hm[0], 0, 23);
    const std::optional<int> minute = wholeNumber(hm[1], 0, 59);
    if (!hour || !minute) {
        return std::nullopt;
    }
    return QTime(*hour, *minute);
}

// The state a command line sets, by its first command word; empty for an action.
QString stateOf(const QStringList& words) {
    // A missing word reads as empty, so the tests below need no length checks; lower case lets
    // differently typed lines share one state.
    const auto word = [&words](qsizetype i) {
        return i < words.size() ? words[i].toLower() : QString();
    };
    const QString first = word(0);
    if (first == QLatin1String(BrightnessWord) || first == QLatin1String("anzeige") ||
        first == QLatin1String(DigitColoursWord)) {
        return first;
    }
    // "<" and ">" step from the current colour, so the result depends on how often they run: an
    // action, not a state. Otherwise the second word is part of the state, and each one is caught
    // up separately.
    if (first == QLatin1String("farbe") && word(2) != QLatin1String("<") &&
        word(2) != QLatin1String(">")) {
        return first + u' ' + word(1);
    }
    if (first == QLatin1String(RgbWord)) {
        return first + u' ' + word(1);
    }
    if (first == QLatin1String(AlarmWord) && word(1) != QLatin1String("anzeigen")) {
        return first;
    }
    return {};
}

// The first moment of the local time on the date; the switch itself for a time the
// spring switch skips.
QDateTime firstAt(QDate date, QTime time, const QTimeZone& zone) {
    const QDateTime at(date, time, zone);
    if (!at.isValid()) {
        // Searching from midnight finds the change that skipped the time: 02:30 in a gap from
        // 02:00 to 03:00 becomes 03:00.
        const QTimeZone::OffsetData change =
            zone.nextTransition(QDateTime(date, QTime(0, 0), zone));
        return change.atUtc.toTimeZone(zone);
    }
    // Of a time the autumn switch repeats, the earlier one.
    const QDateTime hourBefore = at.addSecs(-3600);
    // addSecs counts elapsed time, so an hour before the second 02:30 the clock also reads 02:30;
    // on an ordinary day it reads 01:30 and the time stands.
    return hourBefore.date() == date && hourBefore.time() == time ? hourBefore : at;
}

// Qt counts Monday as 1, the array as 0. The date must be valid, since an invalid one gives day 0.
bool holdsOn(const ScheduleEntry& e, QDate date) {
    return e.days[static_cast<std::size_t>(date.dayOfWeek() - 1)];
}

} // namespace

QString ScheduleEntry::text() const {
    const QString days = daysText(this->days);
    return time.toString(QStringLiteral("HH:mm")) + (days.isEmpty() ? QString() : u' ' + days) +
           u' ' + command;
}

std::optional<QString> readScheduleEntry(const QString& text, ScheduleEntry* out) {
    QStringList words = wordsBetweenBlanks(text);
    if (words.isEmpty()) {
        return ScheduleText::tr("Zeitplan: leerer Eintrag; erwartet „ZEIT [TAGE] BEFEHL“.");
    }
    const std::optional<QTime> time = timeOf(words.takeFirst());
    if (!time) {
        return ScheduleText::tr("Zeitplan „%1“: die Zeit HH:MM fehlt oder passt nicht.")
            .arg(text.simplified());
    }
    // Filled locally and copied out at the end, so a refused text leaves *out untouched.
    ScheduleEntry e;
    e.time = *time;
    e.days.fill(true);
    if (!words.isEmpty()) {
        // A second word that does not read as days stays in place as the start of the command, and
        // the entry holds daily.
        if (const std::optional<std::array<bool, 7>> days = daysOf(words.front())) {
            e.days = *days;
            words.removeFirst();
        }
    }
    if (words.isEmpty()) {
        return ScheduleText::tr("Zeitplan „%1“: das Kommando fehlt.").arg(text.simplified());
    }
    std::vector<Command> commands;
    // Read as a check; the commands themselves are dropped and the text is kept.
    if (const std::optional<QString> problem = readCommandWords(words, commands)) {
        return ScheduleText::tr("Zeitplan „%1“: %2").arg(text.simplified(), *problem);
    }
    e.command = words.join(u' ');
    e.state = stateOf(words);
    *out = e;
    return std::nullopt;
}

// The first run strictly later than the given moment, so passing the time of a run yields the
// following one. Invalid if the entry has no day set.
QDateTime nextRun(const ScheduleEntry& entry, const QDateTime& after, const QTimeZone& zone) {
    const QDate start = after.toTimeZone(zone).date();
    // Eight days, not seven: an entry for Mondays at 07:00, asked on a Monday at 08:00, is next
    // due at d = 7.
    for (int d = 0; d <= 7; ++d) {
        const QDate date = start.addDays(d);
        if (!holdsOn(entry, date)) {
            continue;
        }
        const QDateTime at = firstAt(date, entry.time, zone);
        if (at > after) {
            return at;
        }
    }
    return {};
}

std::vector<ScheduledRun> nextRuns(const std::vector<ScheduleEntry>& entries,
                                   const QDateTime& after, const QTimeZone& zone) {
    std::vector<ScheduledRun> runs;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (const QDateTime when = nextRun(entries[i], after, zone); when.isValid()) {
            runs.push_back({when, i});
        }
    }
    // Stable, so entries due at the same moment keep their order in the list.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const ScheduledRun& a, const ScheduledRun& b) { return a.when < b.when; });
    return runs;
}

// Indexes of the entries to run now so that today's states hold, oldest first. Actions are left
// out, as are entries of earlier days. An entry due exactly now counts here, while nextRun skips
// it, so using both with the same moment neither misses nor doubles it.
std::vector<std::size_t> stateCatchUp(const std::vector<ScheduleEntry>& entries,
                                      const QDateTime& now, const QTimeZone& zone) {
    const QDate today = now.toTimeZone(zone).date();
    std::map<QString, ScheduledRun> latest;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ScheduleEntry& e = entries[i];
        if (e.state.isEmpty() || !holdsOn(e, today)) {
            continue;
        }
        const QDateTime due = firstAt(today, e.time, zone);
        if (due > now) {
            continue;
        }
        auto found = latest.find(e.state);
        // A later time replaces an earlier one, and at equal times the later entry in the list
        // wins. With "anzeige" entries at 07:00 and 20:00, at 21:00 the one of 20:00 remains.
        if (found == latest.end() || found->second.when <= due) {
            latest[e.state] = ScheduledRun{due, i};
        }
    }
    std::vector<ScheduledRun> runs;
    for (const auto& [state, run] : latest) {
        runs.push_back(run);
    }
    // The map is ordered by state name, so the runs are put back into order of time, then of the
    // list.
    std::sort(runs.begin(), runs.end(), [](const ScheduledRun& a, const ScheduledRun& b) {
        return a.when < b.when || (a.when == b.when && a.entry < b.entry);
    });
    std::vector<std::size_t> out;
    for (const ScheduledRun& r : runs) {
        out.push_back(r.entry);
    }
    return out;
}
