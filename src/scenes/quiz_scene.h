#pragma once
// The scene "Quiz": the picture quiz on the fine board with its answers, attempts, lock cover,
// win, category-complete and video dialogs, and the currency store that pays the category
// reward and plays the videos.
namespace scenes {

void BuildQuiz();

}  // namespace scenes
