#pragma once
// Stands for a control's header.
