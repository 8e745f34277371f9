#pragma once
// The chat texts of the statuses that start and end on the user or a party
// member: one table for the timed reports (with their times and values)
// and one for the short on/off notice, which agree for most statuses and
// differ for a few. The timed reports also sort every status without a
// text into quiet ones (the rest of the report runs with no line) and
// silent ones (only the status display hears of it).
namespace game {

struct StatusTextRow {
    int type;
    int onText, offText;  // message ids; 0 for no line
    bool offRemovesIcons;  // ending it takes its icons away once more
};

// The row of a status type, or null when it has no text.
const StatusTextRow* FindTimedStatusText(int type);
const StatusTextRow* FindStatusOnOffText(int type);

// True for a status of the timed reports that has neither text nor action
// but still runs the end of the report, started (`on`) or ended.
bool IsQuietTimedStatus(int type, bool on);

} // namespace game
