#pragma once
// The playback speeds: the steps up and down, and what each speed means
// for the control window's text, the actors' walking step time and their
// motion delays.
namespace replay_speed {

// 0.25 -> 0.5 -> 1 -> 2 -> 4, held at both ends; any other speed stays.
float Up(float speed);
float Down(float speed);
// 1 (0.25) to 7 (16); 0 for a speed not in the table.
int Index(float speed);
// What walking step times are multiplied by (1 / speed; 1 for an unknown speed).
float TimeScale(float speed);
// What motion delays are multiplied by.
float DelayFactor(float speed);

} // namespace replay_speed
